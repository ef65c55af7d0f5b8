/*
 * Runs the squad's leader. During play, Frame sets the view radius and scans at intervals; a find
 * stops the squad through PlayerControl's roadSpeed and isShoot and starts the shooting animation,
 * and the Shoot message then deals the hit. Damage arrives through Die, which lowers hp and ends
 * in the revive screen or a lost game; Revive puts the leader back into play. Touching the finish
 * line switches the camera and starts the base's spawn routine. The session and the squad are
 * looked up at each use, because either may be absent.
 */
#include "game/gameplay/Player.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/CameraMovement.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Gunfire.h"
#include "game/gameplay/Recruitment.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {

void Player::Describe(sf::ComponentType& t) {
  sf::AddField(t, "playerControl", &Player::playerControl);
  sf::AddField(t, "viewDistance", &Player::viewDistance);
  sf::AddField(t, "viewAngle", &Player::viewAngle);
  sf::AddField(t, "layerMask", &Player::layerMask);
  sf::AddField(t, "muzzle", &Player::muzzle);
  sf::AddField(t, "fireRate", &Player::fireRate);
  sf::AddField(t, "hpFill", &Player::hpFill);
  sf::AddField(t, "recruitment", &Player::recruitment);
  sf::AddField(t, "hats", &Player::hats);
  t.Message("Die", &Player::Die);
  t.Message("Win", &Player::Win);
  t.Message("SetMaxRadius", &Player::SetMaxRadius);
  t.Message("Shoot", &Player::Shoot);
}

namespace {
// Where the starting soldiers of the ally upgrade stand, relative to the leader, by number.
constexpr sf::Vec2 kStartingSlots[] = {{-0.4f, 0.3f}, {0.4f, 0.3f}, {0.0f, 0.3f}, {0.2f, 0.6f}, {-0.2f, 0.6f}};
// The view radius while the squad runs and while it fights.
constexpr float kRunningView = 4;
constexpr float kStoppedView = 15;
// A hit shows the bar: the fill moves, then holds, then the bar hides.
constexpr float kFillSeconds = 0.3f;
constexpr float kHoldSeconds = 0.5f;
// Hit points of an obstacle.
constexpr int kObstacleDamage = 20;

bool IsGameplay() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsGameplay();
}

void PlaySfx(SFX sfx) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

// Asking for the running state every frame of an empty view would pin it to its first moment.
void Keep(sf::Animator* animator, const char* state) {
  if (animator && !animator->IsInState(state)) animator->Play(state);
}
}  // namespace

PlayerControl* Player::Squad() const { return playerControl ? playerControl.Get() : Recruitment::CurrentSquad(); }

// The fill's parent is treated as the whole bar, so it is shown, hidden and turned together with
// its fill.
sf::SceneObject* Player::Bar() const {
  if (!hpFill) return nullptr;
  sf::Transform* parent = hpFill->transform().parent();
  return parent ? &parent->object() : nullptr;
}

void Player::Started() {
  rb = object().Get<sf::RigidBody>();
  animator = object().Get<sf::Animator>();
  if (!recruitment) recruitment = object().Get<Recruitment>();
  UpgradeHP();
}

void Player::Frame() {
  if (!IsGameplay()) return;
  GameManager* gm = GameManager::Instance();
  if (sf::SceneObject* bar = Bar(); bar && gm && gm->cam) {
    const sf::Vec3 at = bar->transform().position();
    // The aim point is the camera mirrored through the bar, so the bar's forward axis points away
    // from the camera: with the bar at z 10 and the camera at z 0, it looks at z 20.
    bar->transform().LookAt(2.0f * at - gm->cam->transform().position());
  }
  if (isDie) return;
  PlayerControl* squad = Squad();
  // Once SetMaxRadius has stored kMaxView, this test keeps it from being overwritten. Otherwise a
  // find stops the road, the next frame widens the view from 4 to 15, and it narrows again only
  // after a scan of the wide sphere comes back empty and restarts the road.
  if (viewDistance != kMaxView) viewDistance = squad && squad->roadSpeed > 0 ? kRunningView : kStoppedView;
  // An empty scan leaves fireRate alone, so scanning repeats every frame; a find resets it to 0,
  // and the next scan waits until kScanInterval has built up again.
  if (fireRate >= kScanInterval) GetEnemyInRange(transform().position(), viewDistance);
  fireRate += runtime().clock().deltaTime();
}

void Player::GetEnemyInRange(sf::Vec3 center, float radius) {
  runtime().physics().QuerySphere(center, radius, found_, static_cast<std::uint32_t>(layerMask));
  const std::vector<sf::Collider*>& found = found_;
  hitColliders.assign(found.begin(), found.end());
  PlayerControl* squad = Squad();
  GameManager* gm = GameManager::Instance();
  if (found.empty()) {
    if (squad) {
      squad->roadSpeed = gm ? static_cast<float>(gm->baseSpeed) : 0.0f;
      squad->isShoot = false;
    }
    Keep(animator.Get(), "Blend Tree");
    // Undoes the turn that LookAt made toward the last target.
    transform().SetRotation(sf::kIdentityRotation);
    return;
  }
  Enemy* pick = nullptr;
  for (sf::Collider* c : found) {
    Enemy* candidate = c->object().Get<Enemy>();
    if (!candidate) {
      // A collider without an Enemy component is taken for the base tower, so the layer mask must
      // let nothing else through.
      baseTower = &c->transform();
      continue;
    }
    // The first living enemy in the query's order wins, not the nearest; towers listed after it
    // are not recorded in this scan.
    if (!candidate->isDie) {
      pick = candidate;
      break;
    }
  }
  if (squad) squad->isShoot = true;
  if (rb) rb->SetVelocity(sf::Vec3(0));
  fireRate = 0;
  if (pick) {
    transform().LookAt(pick->transform().position());
    enemy = &pick->transform();
  }
  if (squad) squad->roadSpeed = 0;
  if (animator) {
    animator->SetBool("isRun", false);
    animator->Play("Shoot");
  }
}

// Fires at the picked enemy, or at the remembered tower when there is none. The enemy reference is
// cleared after its shot, so one pick yields one kill message even if Shoot arrives again before
// the next scan.
void Player::Shoot() {
  auto fire = [&](sf::Transform& at) {
    FireForShow(*this, muzzle.Get(), at, "Player");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXDelay(SFX::GUN);
  };
  if (enemy) {
    fire(*enemy);
    // The hit is dealt now; the bullet is only seen.
    if (enemy) scene().Send(enemy->object(), "Die");
    enemy.Reset();
  } else if (baseTower) {
    fire(*baseTower);
    // Tested again because fire() has spawned an object and sent a message since the first test,
    // and an empty reference must not be dereferenced.
    if (baseTower) scene().Send(baseTower->object(), "Shot");
  }
}

void Player::ShowHit() {
  if (!hpFill) return;
  sf::TweenSystem& tweens = runtime().tweens();
  // Ends the fill still running from an earlier hit, so that two tweens do not drive the same
  // image.
  tweens.Kill(*hpFill);
  if (sf::SceneObject* bar = Bar()) bar->SetShown(true);
  // With hp 30 of 30, an obstacle's 20 leaves 10 and a fill of about 0.33; a second one gives -10,
  // which is clamped to 0.
  const float amount = maxHP > 0 ? std::clamp(hp / maxHP, 0.0f, 1.0f) : 0.0f;
  sf::Ref<sf::Image> fill = hpFill;
  sf::Ref<Player> self = this;
  tweens.Fill(*hpFill, amount, kFillSeconds).Then([fill, self, amount] {
    if (!fill || !self) return;
    // The fill is already at this amount, so this tween only serves as the hold time: the bar
    // hides about 0.8 seconds after the hit. The references are checked because the callbacks run
    // later, when the leader or the bar may be gone.
    self->runtime().tweens().Fill(*fill, amount, kHoldSeconds).Then([self] {
      if (!self) return;
      if (sf::SceneObject* bar = self->Bar()) bar->SetShown(false);
    });
  });
}

void Player::Die(int dmg) {
  // Hits after death are ignored, so the end of the game or the revive offer is triggered once per
  // death.
  if (isDie) return;
  hp -= static_cast<float>(dmg);
  ShowHit();
  PlaySfx(SFX::DAMAGE);
  if (hp > 0) return;
  isDie = true;
  if (animator) animator->Play("CharDie");
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("Player: the leader died outside a session; nothing to end");
    return;
  }
  if (gm->IsRevive()) {
    gm->FinishGame(false);
    return;
  }
  gm->SetIsGameplay(false);
  if (UIManager* ui = UIManager::Instance()) {
    ui->UIState(UISTATE::REVIVE, 0);
  } else {
    sf::Log::Warning("Player: no screen manager to offer the revive");
  }
}

void Player::Revive() {
  GameManager* gm = GameManager::Instance();
  // Only hp is refilled, from the current upgrade level; maxHP stays as UpgradeHP last set it, and
  // the fill is clamped in case the two differ.
  if (gm) hp = 10.0f * static_cast<float>(gm->UpgradeHP());
  if (hpFill) hpFill->SetFill(maxHP > 0 ? std::clamp(hp / maxHP, 0.0f, 1.0f) : 0.0f);
  isDie = false;
  // Reverses the SetIsGameplay(false) made by Die; without it Frame would return at once and the
  // leader would never scan.
  if (gm) gm->SetIsGameplay(true);
  if (animator) animator->Play("Blend Tree");
}

void Player::Win() {
  if (animator) animator->Play("Win");
}

void Player::SetMaxRadius() { viewDistance = kMaxView; }

void Player::TriggerEntered(sf::Collider& other) {
  if (other.object().HasTag("Obstacle")) {
    Die(kObstacleDamage);
    return;
  }
  if (!other.object().HasTag("Finish")) return;
  PlayerControl* squad = Squad();
  // The line is crossed once; a second touch must not send out a second wave of defenders.
  if (squad && squad->isFinish) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("Player: the finish line was crossed outside a session");
    return;
  }
  if (gm->camMove) gm->camMove->FinishCamera();
  if (squad) {
    // Set before the spawn routine starts, since this flag is what turns away a second touch of
    // the line.
    squad->isFinish = true;
    squad->roadSpeed = static_cast<float>(gm->finishSpeed);
  }
  LevelController* level = gm->LevelController();
  if (Base* base = level ? level->baseTower.Get() : nullptr) {
    base->StartSpawn = base->StartRoutine(base->_StartSpawn());
  } else {
    sf::Log::Warning("Player: the finish line was crossed in a level without a base");
  }
}

void Player::ChangeHat(int id) {
  for (auto& hat : hats) {
    if (hat) hat->SetShown(false);
  }
  // Ids count from 1, so id 3 shows hats[2]; 0 or an id past the end leaves every hat hidden.
  if (id != 0 && id >= 1 && id <= static_cast<int>(hats.size()) && hats[static_cast<std::size_t>(id - 1)]) {
    hats[static_cast<std::size_t>(id - 1)]->SetShown(true);
  }
}

void Player::UpgradeAlly() {
  GameManager* gm = GameManager::Instance();
  auto* spawner = object().Get<Recruitment>();
  if (!gm || !spawner) {
    sf::Log::Warning("Player: no session or no Recruitment on the leader; no starting soldiers");
    return;
  }
  // Level 1 means no starting soldiers and level 4 means three. Counting on from allyCount makes a
  // repeated call add only the difference: with 3 counted and level 5, only slot 3 is filled. Past
  // the five slots a soldier is counted but not spawned.
  const int wanted = gm->UpgradeAlly() - 1;
  for (int i = allyCount; i < wanted; ++i) {
    if (i < static_cast<int>(std::size(kStartingSlots))) {
      spawner->SpawnAlly(kStartingSlots[i].x, kStartingSlots[i].y);
    }
    ++allyCount;
  }
}

// Sets hp and maxHP together, 10 points per level, so the bar starts full; without a session both
// keep their earlier values.
void Player::UpgradeHP() {
  if (GameManager* gm = GameManager::Instance()) {
    hp = 10.0f * static_cast<float>(gm->UpgradeHP());
    maxHP = hp;
  }
}

}  // namespace squadfire
