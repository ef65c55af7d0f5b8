#include "game/gameplay/Enemy.h"

#include <cstdint>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Gunfire.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/ParticleManager.h"

namespace squadfire {
namespace {

// The view radius while the squad runs and while it stands to fight.
constexpr float kRunningView = 4;
constexpr float kStoppedView = 15;
// Every enemy hit costs a soldier its life and the leader this many hit points.
constexpr int kShotDamage = 10;
// A defender's run to its post, units per second.
constexpr float kRunSpeed = 12;

}  // namespace

PlayerControl* Enemy::Squad() {
  GameManager* gm = GameManager::Instance();
  squadfire::LevelController* level = gm ? gm->LevelController() : nullptr;
  return level ? level->playerControl.Get() : nullptr;
}

void Enemy::Started() {
  if (!anim) anim = object().Get<sf::Animator>();
  col = object().Get<sf::Collider>();
}

void Enemy::Frame() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->IsGameplay() || isDie) return;
  PlayerControl* squad = Squad();
  if (!squad) return;
  viewDistance = squad->roadSpeed > 0 ? kRunningView : kStoppedView;
  // While the leader has soldiers the enemy only answers their fire.
  if (squad->rb.size() <= 1) GetEnemyInRange(transform().position(), viewDistance);
}

void Enemy::TargetPlayer(float /*delay*/) {
  if (isDie) return;
  GetEnemyInRange(transform().position(), viewDistance);
}

void Enemy::GetEnemyInRange(sf::Vec3 center, float radius) {
  runtime().physics().QuerySphere(center, radius, found_, static_cast<std::uint32_t>(layerMask));
  const std::vector<sf::Collider*>& found = found_;
  hitColliders.assign(found.begin(), found.end());
  if (found.empty()) return;
  Ally* soldier = nullptr;
  const int n = static_cast<int>(found.size());
  for (int draw = 0; draw < n; ++draw) {
    Ally* drawn = found[static_cast<std::size_t>(runtime().random().Range(0, n))]->object().Get<Ally>();
    if (!drawn) break;
    if (!drawn->isDie) {
      soldier = drawn;
      isShotPlayer = false;
      break;
    }
  }
  sf::Transform* pick = soldier ? &soldier->transform() : nullptr;
  if (!pick) {
    PlayerControl* squad = Squad();
    // The leader is shot only once his soldiers are gone; a draw that hit him holds fire.
    if (squad && squad->rb.size() > 1) return;
    for (sf::Collider* c : found) {
      if (Player* leader = c->object().Get<Player>()) {
        pick = &leader->transform();
        isShotPlayer = true;
        break;
      }
    }
    if (!pick) return;
  }
  transform().LookAt(pick->position());
  // The run to a post ends where the enemy starts to shoot.
  runtime().tweens().Kill(transform());
  if (anim) {
    // The lone leader is scanned for every frame; replaying the state would restart it each time
    // and its shot event would never come.
    if (!anim->IsInState("Shoot")) anim->Play("Shoot");
    anim->SetBool("isDie", true);
  }
  enemy = pick;
  if (soldier) soldier->enemy = &transform();
}

void Enemy::Shoot() {
  if (!enemy) return;
  if (sf::SceneObject* shot = FireForShow(*this, muzzle.Get(), *enemy, "Enemy")) {
    scene().Send(*shot, "SetEnemyBullet");
  }
  // The hit is dealt now; the bullet is only seen.
  if (sf::Transform* target = enemy.Get()) scene().Send(target->object(), "Die", kShotDamage);
  isNotShoot = true;
  enemy.Reset();
}

void Enemy::Die() {
  if (isDie) return;
  // An enemy that never fired gets its shot off as it falls.
  if (!isNotShoot) {
    isNotShoot = true;
    Shoot();
  }
  runtime().services().vibration().Vibrate(1);
  GameManager* gm = GameManager::Instance();
  if (gm) gm->SetTempMoney(sf::AddSaturated(gm->TempMoney(), 1));
  PlayerControl* squad = Squad();
  if (squad && squad->road) transform().SetParent(squad->road.Get());
  isDie = true;
  if (col) col->SetEnabled(false);
  if (anim) anim->Play("CharDie");
  if (!gm || !squad || !squad->isFinish) return;
  gm->SetTempKill(sf::AddSaturated(gm->TempKill(), 1));
  squadfire::LevelController* level = gm->LevelController();
  Base* base = level ? level->baseTower.Get() : nullptr;
  if (!base) {
    Vesk::LogWarning("Enemy.Die: the level has no base to count its defenders");
    return;
  }
  if (gm->TempKill() < base->defenderCount) return;
  // Copied first: a squad body's answer may change the list.
  const std::vector<sf::Ref<sf::RigidBody>> bodies = squad->rb;
  for (const sf::Ref<sf::RigidBody>& body : bodies) {
    if (body) scene().Send(body->object(), "SetMaxRadius");
  }
}

void Enemy::MoveToPos(sf::Vec3 v) {
  anim = object().Get<sf::Animator>();
  if (anim) anim->Play("Run");
  const float seconds = glm::length(v - transform().localPosition()) / kRunSpeed;
  sf::Ref<sf::Animator> animator = anim;
  runtime().tweens().MoveLocal(transform(), v, seconds).Ease(sf::Ease::Linear).Then([animator] {
    if (animator) animator->Play("Idle");
  });
}

void Enemy::Targetted(sf::Transform* t) {
  if (enemy) enemy = t;
}

void Enemy::Describe(sf::ComponentType& t) {
  sf::AddField(t, "isDie", &Enemy::isDie);
  sf::AddField(t, "anim", &Enemy::anim);
  sf::AddField(t, "col", &Enemy::col);
  sf::AddField(t, "muzzle", &Enemy::muzzle);
  sf::AddField(t, "viewDistance", &Enemy::viewDistance);
  sf::AddField(t, "viewAngle", &Enemy::viewAngle);
  sf::AddField(t, "layerMask", &Enemy::layerMask);
  t.Message("TargetPlayer", &Enemy::TargetPlayer);
  t.Message("Die", &Enemy::Die);
  t.Message("Shoot", &Enemy::Shoot);
  t.Message("MoveToPos", &Enemy::MoveToPos);
}

}  // namespace squadfire
