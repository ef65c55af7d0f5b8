// InputBlocker: a full-screen catch for the pointer. While live, it takes every press on the
// screen that nothing drawn over it takes first, so nothing under it gets clicks (a modal
// dialog's backdrop, a screen transition). A tap on the blocker itself (down and up) calls its
// listeners, for "tap anywhere to continue". It needs no WidgetRect, only a Canvas above it;
// its place in the draw order is its place in the hierarchy. Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerWidget.h"

namespace sf {

class InputBlocker : public PointerWidget {
 public:
  /// Adds a listener of taps on the blocker; returns an id for RemoveListener.
  int AddListener(std::function<void()> listener) { return tapped_.Add(std::move(listener)); }
  void RemoveListener(int id) { tapped_.Remove(id); }
  void RemoveAllListeners() { tapped_.Clear(); }

  const char* kindName() const override { return "blocker"; }
  bool coversScreen() const override { return true; }
  /// Prefab fields: interactable (a non-interactable blocker still blocks, and hears no taps).
  static void Describe(ComponentType& type) { DescribePointerWidget(type); }

 protected:
  void PointerClicked(Vec2 /*screenPoint*/) override { tapped_.Invoke(); }

 private:
  Listeners<> tapped_;
};

}  // namespace sf
