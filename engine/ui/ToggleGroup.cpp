/*
 * Holds the membership list behind the one-on rule, as references that test empty once a toggle is
 * gone. Toggle calls Join, Leave and TurnOthersOff; switching a toggle off does not call back into
 * TurnOthersOff, so the calls do not circle.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/ui/Toggle.h"

namespace sf {

void ToggleGroup::Describe(ComponentType& type) { AddField(type, "allowSwitchOff", &ToggleGroup::allowSwitchOff_); }

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (t) out.push_back(t.Get());
  }
  return out;
}

bool ToggleGroup::AnyOn() const { return OnToggle() != nullptr; }

Toggle* ToggleGroup::OnToggle() const {
  for (Toggle* t : toggles()) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::TurnAllOff(bool notify) {
  for (Toggle* t : toggles()) t->SetIsOn(false, notify);
}

// Joining again keeps the toggle's place. Nothing is turned off here: Toggle does that next if the
// newcomer is on, so of several prefab toggles that start on, the last created stays on.
void ToggleGroup::Join(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
  // Walk a copy: a listener may move toggles in or out of the group.
  for (Toggle* t : toggles()) {
    if (t != &on) t->SetIsOn(false, notify);
  }
}

}  // namespace sf
