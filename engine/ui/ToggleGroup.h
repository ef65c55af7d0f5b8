// ToggleGroup: keeps at most one of its toggles on. Turning one on turns the others off and
// notifies their listeners (unless the change was made without notifying). Toggles join with
// Toggle::SetGroup; every joined toggle counts, shown or hidden. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {

class Toggle;

class ToggleGroup : public Component {
 public:
  /// Whether a click may turn the toggle that is on off, leaving none on (off by default).
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  /// The toggles in the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  bool AnyOn() const;
  /// The toggle that is on, or nullptr.
  Toggle* OnToggle() const;
  /// Turns every toggle off (code may do this even when clicks may not).
  void TurnAllOff(bool notify = true);

  /// Prefab fields: allowSwitchOff.
  static void Describe(ComponentType& type);

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  /// `on` was just turned on: every other toggle goes off.
  void TurnOthersOff(Toggle& on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace sf
