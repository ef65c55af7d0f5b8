#include "game/gameplay/Enemy.h"

#include <string>

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void Enemy::Targetted(sf::Transform* t) { Vesk::Log(std::string("Enemy.Targetted ") + (t ? "a soldier" : "none")); }

void Enemy::TargetPlayer(float delay) { Vesk::Log("Enemy.TargetPlayer " + std::to_string(delay)); }

void Enemy::Die() { Vesk::Log("Enemy.Die"); }

void Enemy::Describe(sf::ComponentType& t) {
  sf::AddField(t, "isDie", &Enemy::isDie);
  t.Message("TargetPlayer", &Enemy::TargetPlayer);
  t.Message("Die", &Enemy::Die);
}

}  // namespace squadfire
