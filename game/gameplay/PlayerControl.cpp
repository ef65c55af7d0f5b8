#include "game/gameplay/PlayerControl.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void PlayerControl::Describe(sf::ComponentType& t) {
  sf::AddField(t, "troopCount", &PlayerControl::troopCount);
  sf::AddField(t, "rb", &PlayerControl::rb);
  sf::AddField(t, "swipeSpeed", &PlayerControl::swipeSpeed);
  sf::AddField(t, "runSpeed", &PlayerControl::runSpeed);
  sf::AddField(t, "velocity", &PlayerControl::velocity);
  sf::AddField(t, "roadSpeed", &PlayerControl::roadSpeed);
  sf::AddField(t, "bubble", &PlayerControl::bubble);
  sf::AddField(t, "bubbleSpr", &PlayerControl::bubbleSpr);
  sf::AddField(t, "ally", &PlayerControl::ally);
}

}  // namespace squadfire
