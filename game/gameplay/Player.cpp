#include "game/gameplay/Player.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void Player::Describe(sf::ComponentType& t) {
  sf::AddField(t, "playerControl", &Player::playerControl);
  sf::AddField(t, "viewDistance", &Player::viewDistance);
  sf::AddField(t, "viewAngle", &Player::viewAngle);
  sf::AddField(t, "layerMask", &Player::layerMask);
  sf::AddField(t, "muzzle", &Player::muzzle);
  sf::AddField(t, "hpFill", &Player::hpFill);
  sf::AddField(t, "hats", &Player::hats);
  t.Message("Win", &Player::Win);
}

}  // namespace squadfire
