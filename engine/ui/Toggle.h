// Toggle: an on/off widget. A click flips it; in a ToggleGroup that does not allow switching off,
// a click on the toggle that is on leaves it on. Its listeners get the new value after every
// change made with notify (clicks always notify). An optional graphic (the check mark) is enabled
// exactly while the toggle is on. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerWidget.h"

namespace sf {

class Image;
class ToggleGroup;

class Toggle : public PointerWidget {
 public:
  bool isOn() const { return isOn_; }
  /// Sets the value; with notify the listeners hear of a change. Turning on a toggle in a group
  /// turns the group's others off (notified alike). Code may turn any toggle off, group or not.
  void SetIsOn(bool on, bool notify = true);

  /// The group it belongs to, or nullptr.
  ToggleGroup* group() const { return group_.Get(); }
  /// Joins `group` (nullptr: leaves the current one). Joining while on turns the group's others
  /// off without notifying (the group is being put together, not played with).
  void SetGroup(ToggleGroup* group);

  /// Adds a listener of value changes; returns an id for RemoveListener.
  int AddListener(std::function<void(bool)> listener) { return changed_.Add(std::move(listener)); }
  void RemoveListener(int id) { changed_.Remove(id); }
  void RemoveAllListeners() { changed_.Clear(); }

  /// What a click does (only when interactable and live): flips the value, notifying.
  void Click();

  /// The image shown only while on (the check mark), or nullptr.
  Image* graphic() const { return graphic_.Get(); }
  void SetGraphic(Image* graphic);

  const char* kindName() const override { return "toggle"; }
  /// Prefab fields: interactable, isOn, group (a ToggleGroup), graphic (an Image).
  static void Describe(ComponentType& type);
  void Created() override;
  void Destroyed() override;

 protected:
  void PointerClicked(Vec2 screenPoint) override;

 private:
  void RefreshGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Image> graphic_;
  Listeners<bool> changed_;
};

}  // namespace sf
