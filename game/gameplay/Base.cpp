#include "game/gameplay/Base.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void Base::Describe(sf::ComponentType& t) {
  sf::AddField(t, "hp", &Base::hp);
  sf::AddField(t, "hpFill", &Base::hpFill);
  sf::AddField(t, "defenderCount", &Base::defenderCount);
  sf::AddField(t, "rb", &Base::rb);
  sf::AddField(t, "baseObj", &Base::baseObj);
  sf::AddField(t, "baseRender", &Base::baseRender);
  sf::AddField(t, "radius", &Base::radius);
  sf::AddField(t, "force", &Base::force);
  sf::AddField(t, "spawnPos", &Base::spawnPos);
}

}  // namespace squadfire
