// Button: a widget that calls its listeners when clicked — by the pointer going down and up over
// it, or by Click() from code. Needs a WidgetRect (and usually an Image) to be hit.
// Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerWidget.h"

namespace sf {

class Button : public PointerWidget {
 public:
  /// Adds a click listener; returns an id for RemoveListener.
  int AddListener(std::function<void()> listener) { return clicked_.Add(std::move(listener)); }
  void RemoveListener(int id) { clicked_.Remove(id); }
  void RemoveAllListeners() { clicked_.Clear(); }
  std::size_t listenerCount() const { return clicked_.size(); }

  /// Calls the listeners, in the order they were added — only when interactable and live.
  void Click();

  const char* kindName() const override { return "button"; }
  /// Prefab fields: interactable.
  static void Describe(ComponentType& type) { DescribePointerWidget(type); }

 protected:
  void PointerClicked(Vec2 screenPoint) override;

 private:
  Listeners<> clicked_;
};

}  // namespace sf
