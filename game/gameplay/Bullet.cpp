/*
 * Flies a bullet straight along its forward axis and decides when it is removed. SetRotation turns
 * it once and stores the target; Frame then compares depths without steering again. StartBullet
 * holds the current removal timer, and leaving_ keeps Frame from ending the bullet twice.
 */
#include "game/gameplay/Bullet.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {
namespace {

constexpr float kSpeed = 25;
constexpr float kLifetime = 3;
// A bullet whose target is gone keeps flying this long, so it does not vanish mid-air at once.
constexpr float kOrphanSeconds = 0.3f;
// Bullets aim at the body, not the feet.
constexpr float kAimHeight = 2;

}  // namespace

void Bullet::Started() { StartBullet = StartRoutine(_StartBullet(kLifetime)); }

sf::Routine Bullet::_StartBullet(float time) {
  co_await sf::WaitSeconds{time};
  scene().Destroy(&object());
}

// Needed before the first Frame: with no target stored, the bullet is treated as one that lost its
// target.
void Bullet::SetRotation(sf::Transform* pos) {
  tempPos = pos;
  if (pos) transform().LookAt(pos->position() + sf::Vec3(0, kAimHeight, 0));
}

void Bullet::SetEnemyBullet() { isEnemy = true; }

void Bullet::Stop() {
  if (StartBullet) StopRoutine(StartBullet);
  leaving_ = true;
  scene().Destroy(&object());
}

void Bullet::Frame() {
  transform().Translate(transform().forward() * (kSpeed * runtime().clock().deltaTime()));
  if (leaving_) return;
  sf::Transform* target = tempPos.Get();
  if (!target) {
    // The short wait replaces the lifetime timer, so a target lost at 2.9 s lets the bullet live
    // until about 3.2 s.
    if (StartBullet) StopRoutine(StartBullet);
    leaving_ = true;
    StartBullet = StartRoutine(_StartBullet(kOrphanSeconds));
    return;
  }
  const float z = transform().position().z;
  const float zt = target->position().z;
  // With the target at z = 20, a squad bullet stops beyond 20 and an enemy's below 20.
  if (isEnemy ? z < zt : z > zt) Stop();
}

void Bullet::Describe(sf::ComponentType& t) {
  sf::AddField(t, "isEnemy", &Bullet::isEnemy);
  t.Message("SetRotation", &Bullet::SetRotation);
  t.Message("SetEnemyBullet", &Bullet::SetEnemyBullet);
}

}  // namespace squadfire
