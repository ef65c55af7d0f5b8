#include "game/screens/UIRevive.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void UIRevive::Describe(sf::ComponentType& t) {
  sf::AddField(t, "fill", &UIRevive::fill);
  sf::AddField(t, "countdown", &UIRevive::countdown);
  sf::AddField(t, "revive", &UIRevive::revive);
  sf::AddField(t, "cont", &UIRevive::cont);
}

void UIRevive::EnableUI() { Vesk::Log("UIRevive.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
