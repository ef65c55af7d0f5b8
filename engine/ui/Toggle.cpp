#include "engine/ui/Toggle.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"

namespace sf {

void Toggle::Describe(ComponentType& type) {
  DescribePointerWidget(type);
  AddField(type, "isOn", &Toggle::isOn_);
  AddField(type, "group", &Toggle::group_);
  AddField(type, "graphic", &Toggle::graphic_);
}

void Toggle::Created() {
  // A prefab sets the group field directly: join it as SetGroup would.
  if (ToggleGroup* g = group()) {
    g->Join(*this);
    if (isOn_) g->TurnOthersOff(*this, /*notify=*/false);
  }
  RefreshGraphic();
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  RefreshGraphic();
  // The others go off first, so that a listener of this toggle sees the group already settled.
  if (on) {
    if (ToggleGroup* g = group()) g->TurnOthersOff(*this, notify);
  }
  if (notify) changed_.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = this->group()) old->Leave(*this);
  group_ = group;
  if (group) {
    group->Join(*this);
    if (isOn_) group->TurnOthersOff(*this, /*notify=*/false);
  }
}

void Toggle::Click() {
  if (!IsInteractive()) return;
  const ToggleGroup* g = group();
  if (isOn_ && g && !g->allowSwitchOff()) return;
  SetIsOn(!isOn_, /*notify=*/true);
}

void Toggle::PointerClicked(Vec2 /*screenPoint*/) { Click(); }

void Toggle::SetGraphic(Image* graphic) {
  graphic_ = graphic;
  RefreshGraphic();
}

void Toggle::RefreshGraphic() {
  if (Image* g = graphic()) g->SetEnabled(isOn_);
}

void Toggle::Destroyed() {
  if (ToggleGroup* g = group()) g->Leave(*this);
}

}  // namespace sf
