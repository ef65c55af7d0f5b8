#include "game/gameplay/Bullet.h"

#include <string>

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void Bullet::SetRotation(sf::Transform* target) {
  Vesk::Log(std::string("Bullet.SetRotation ") + (target ? "a target" : "none"));
}

void Bullet::Describe(sf::ComponentType& t) {
  sf::AddField(t, "isEnemy", &Bullet::isEnemy);
  t.Message("SetRotation", &Bullet::SetRotation);
}

}  // namespace squadfire
