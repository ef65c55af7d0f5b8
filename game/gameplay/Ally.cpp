/*
 * Runs one soldier, from captive to squad member to casualty. Recruited enters it in the squad's
 * lists; from then on Frame scans for targets at intervals and PhysicsStep steers it toward its
 * formation slot. A scan that finds something halts the road, picks a target and starts _Shoot,
 * which plays the firing animation after a short random delay; the hit itself is dealt when the
 * Shoot message arrives. hitColliders, the result of the latest scan, links the two loops: while
 * it holds anything, PhysicsStep does not drive the body toward the slot. Die takes the soldier
 * out of the lists again.
 */
#include "game/gameplay/Ally.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Gunfire.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {
namespace {

// Squad members stand on this layer, which the enemies' view sees and captives are kept off.
constexpr int kSquadLayer = 9;
// Seconds between a scan that found something and the next one.
constexpr float kScanInterval = 0.78f;
// The view radius while the squad runs, while it fights, and once the base is in reach.
constexpr float kRunningView = 4;
constexpr float kStoppedView = 12;
constexpr float kMaxView = 50;
// Steering toward the formation slot, units per second, and how close counts as there.
constexpr float kSlotSpeed = 5;
constexpr float kSlotReached = 0.1f;
constexpr float kColorSeconds = 0.3f;

PlayerControl* Squad() { return Recruitment::CurrentSquad(); }

bool IsGameplay() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsGameplay();
}

void PlaySfx(SFX sfx) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

sf::Color Lerp(const sf::Color& a, const sf::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The state names are replayed from the start when played again; the running blend and the
// death must not be pinned to their first moment by being asked for every frame.
void Keep(sf::Animator* animator, const char* state) {
  if (animator && !animator->IsInState(state)) animator->Play(state);
}

}  // namespace

// Recruited puts this body in the squad's list, so rb has to be set before a soldier can join.
void Ally::Created() { rb = object().Get<sf::RigidBody>(); }

void Ally::Started() {
  animator = object().Get<sf::Animator>();
  col = object().Get<sf::Collider>();
}

// The squad's own road comes first, then the level's. The result is null when neither is there, so
// callers test it before reparenting.
sf::Transform* Ally::Road() {
  if (PlayerControl* squad = Squad(); squad && squad->road) return squad->road.Get();
  GameManager* gm = GameManager::Instance();
  squadfire::LevelController* level = gm ? gm->LevelController() : nullptr;
  return level ? level->road() : nullptr;
}

// `act` decides only whether the phone vibrates and the sound plays; joining is the same either
// way. The isMember test keeps a soldier from entering the lists twice. Without a squad nothing
// has changed yet, so a later call can still recruit it.
void Ally::Recruited(bool act) {
  if (isMember) return;
  PlayerControl* squad = Squad();
  if (!squad) {
    Vesk::LogWarning("Ally.Recruited: no squad in the current level");
    return;
  }
  if (act) {
    runtime().services().vibration().Vibrate(1);
    PlaySfx(SFX::MULTIPLY);
  }
  squad->rb.push_back(rb);
  transform().SetParent(&squad->transform());
  recruit = object().Attach<Recruitment>();
  squad->recruitment.push_back(recruit);
  isMember = true;
  ChangeColor();
  object().SetLayer(kSquadLayer);
}

void Ally::ChangeColor() {
  GameManager* gm = GameManager::Instance();
  const int id = gm ? gm->SkinUsedColor() : 0;
  // The id comes from the profile and the list from the prefab, so both the index and the entry
  // are checked: with four materials, ids 0 to 3 pass and 4 only logs a warning.
  if (id < 0 || id >= static_cast<int>(charMats.size()) || !charMats[static_cast<std::size_t>(id)]) {
    Vesk::LogWarning("Ally.ChangeColor: no material for colour " + std::to_string(id));
    return;
  }
  const sf::Color colour = charMats[static_cast<std::size_t>(id)]->color;
  // Done before the renderer test, so a soldier without charRender still bleeds in the squad's
  // colour.
  for (auto& blood : bloods) {
    if (blood) blood->startColor = {colour, colour};
  }
  if (!charRender) return;
  const sf::Color from = charRender->color();
  sf::Ref<sf::MeshRenderer> body = charRender;
  // The tween outlives this call, so its progress lives in a shared value and the renderer is held
  // by a reference that is tested at each step. The blend starts from the colour shown now: red
  // going from 0.2 to 1.0 passes 0.6 halfway.
  auto progress = std::make_shared<float>(0.0f);
  runtime()
      .tweens()
      .Float(
          *this, [progress] { return *progress; },
          [progress, body, from, colour](float t) {
            *progress = t;
            if (body) body->SetColor(Lerp(from, colour, t));
          },
          1.0f, kColorSeconds)
      .Ease(sf::Ease::Linear);
}

// The slot is an offset from the leader, not a world position; PhysicsStep adds the leader's x and
// z to it.
void Ally::SetAllyPos(sf::Vec3 v) { allyPos = v; }

// This value also acts as a flag: Frame leaves viewDistance alone once it equals kMaxView, so the
// wide view stays whether the squad runs or stands.
void Ally::SetMaxRadius() { viewDistance = kMaxView; }

void Ally::Targetted(sf::Transform* t) { enemy = t; }

void Ally::Frame() {
  if (!IsGameplay()) return;
  if (isDie) {
    // Only the first blood effect is watched; a missing one counts as finished.
    const bool bloodDone = bloods.empty() || !bloods[0] || !bloods[0]->object().shownSelf();
    if (bloodDone) {
      if (col) col->SetEnabled(false);
      if (sf::Transform* road = Road(); road && transform().parent() != road) transform().SetParent(road);
    }
    // Die has played the fall; while the blood is in the air a reaction still pending from the
    // fight must not stand the soldier up to shoot again.
    Keep(animator.Get(), "CharDie");
    return;
  }
  if (!isMember) {
    // A captive the squad shoves toward the water stops at the kerb like a soldier.
    if (rb) PlayerControl::KeepOnRoad(*rb, 0);
    return;
  }
  PlayerControl* squad = Squad();
  if (!squad) return;
  const sf::Vec3 p = transform().position();
  // Height is pinned to the ground every frame, whatever physics did to it.
  transform().SetPosition({p.x, 0, p.z});
  // fireRate is the time since the last scan that found something. Only such a scan resets it, so
  // an empty scan is repeated on the next frame. At 60 frames a second, 0.78 s is 46.8 frames, so
  // the 47th frame after a find scans again.
  if (fireRate >= kScanInterval) {
    if (squad->roadSpeed > 0) {
      if (viewDistance != kMaxView) viewDistance = kRunningView;
      Keep(animator.Get(), "Blend Tree");
    } else if (viewDistance != kMaxView) {
      viewDistance = kStoppedView;
    }
    GetEnemyInRange(transform().position(), viewDistance);
  }
  fireRate += runtime().clock().deltaTime();
}

// The returned list is the member found_, which the next Query overwrites; callers copy it into
// hitColliders to keep it.
const std::vector<sf::Collider*>& Ally::Query(sf::Vec3 center, float radius) {
  runtime().physics().QuerySphere(center, radius, found_, static_cast<std::uint32_t>(layerMask));
  return found_;
}

// Undoes what a fight did to the soldier: the turn toward the target and the move under the road.
void Ally::Rejoin() {
  transform().SetRotation(sf::kIdentityRotation);
  if (PlayerControl* squad = Squad()) transform().SetParent(&squad->transform());
}

void Ally::GetEnemyInRange(sf::Vec3 center, float radius) {
  const std::vector<sf::Collider*>& found = Query(center, radius);
  hitColliders.assign(found.begin(), found.end());
  if (found.empty()) {
    Rejoin();
    return;
  }
  if (rb) rb->SetVelocity(sf::Vec3(0));
  Enemy* pick = nullptr;
  const int n = static_cast<int>(found.size());
  // Draws at random, up to as many times as there are colliders, and the same one can come up
  // twice. A collider without an Enemy is remembered as the base and drawing goes on; a living
  // enemy ends it. `pick` holds the last draw, so it is null when that was the base.
  for (int draw = 0; draw < n; ++draw) {
    sf::Collider* c = found[static_cast<std::size_t>(runtime().random().Range(0, n))];
    pick = c->object().Get<Enemy>();
    if (!pick) {
      baseTower = &c->transform();
      continue;
    }
    if (!pick->isDie) break;
  }
  if (sf::Transform* road = Road()) transform().SetParent(road);
  fireRate = 0;
  if (pick) {
    transform().LookAt(pick->transform().position());
    enemy = &pick->transform();
    // The random delay keeps soldiers who spot enemies together from firing in step. _Shoot waits
    // this long and passes the same value on to the enemy.
    randomTime = runtime().random().Range(0.05f, 0.3f);
    pick->Targetted(&transform());
  }
  // One soldier's find halts the road for the whole squad; the others then scan with the wider
  // standing view.
  if (PlayerControl* squad = Squad()) squad->roadSpeed = 0;
  _IShoot = StartRoutine(_Shoot());
  if (rb) rb->SetVelocity(sf::Vec3(0));
}

sf::Routine Ally::_Shoot() {
  co_await sf::WaitSeconds{randomTime};
  if (animator) animator->Play("Shoot");
  // Tested after the wait because the target may have gone in the meantime.
  if (enemy) scene().Send(enemy->object(), "TargetPlayer", randomTime);
}

void Ally::Shoot() {
  auto fire = [&](sf::Transform& at) {
    FireForShow(*this, muzzle.Get(), at, "Ally");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXDelay(SFX::GUN);
  };
  // An enemy takes precedence over the base. The target is cleared after one shot, so a further
  // Shoot message before a new target is set goes to the base, if one was seen.
  if (enemy) {
    fire(*enemy);
    // The hit is dealt now; the bullet is only seen.
    if (enemy) scene().Send(enemy->object(), "Die");
    enemy.Reset();
    // Looks again right after the hit, so that with nothing left in view the soldier runs and
    // rejoins at once instead of waiting for the next scan.
    const std::vector<sf::Collider*>& found = Query(transform().position(), viewDistance);
    hitColliders.assign(found.begin(), found.end());
    if (found.empty()) {
      if (animator) animator->Play("Blend Tree");
      Rejoin();
    }
  } else if (baseTower) {
    fire(*baseTower);
    squadfire::LevelController* level = GameManager::Instance() ? GameManager::Instance()->LevelController() : nullptr;
    if (level && level->baseTower) level->baseTower->Shot();
  }
}

void Ally::PhysicsStep() {
  if (!IsGameplay() || isDie) return;
  if (!isMember) {
    if (rb) PlayerControl::KeepOnRoad(*rb, runtime().clock().fixedDeltaTime());
    return;
  }
  PlayerControl* squad = Squad();
  if (!squad) return;
  // Hands the wanted velocity to the Recruitment component; called after each change so that the
  // copy there does not go stale.
  auto share = [this] {
    if (recruit) recruit->desiredVelocity = desiredVelocity;
  };
  if (squad->roadSpeed <= 0) {
    desiredVelocity = sf::Vec3(0);
    share();
    return;
  }
  GameManager* gm = GameManager::Instance();
  squadfire::LevelController* level = gm ? gm->LevelController() : nullptr;
  const sf::Vec3 leader = level && level->player ? level->player->transform().position() : sf::Vec3(0);
  // A slot past a kerb is taken beside it: the soldier runs along the kerb, not into it.
  target = {PlayerControl::OnRoad(allyPos.x + leader.x), 0, allyPos.z + leader.z};
  const sf::Vec3 p = transform().position();
  const sf::Vec3 toTarget = target - p;
  const float distance = glm::length(toTarget);
  // The direction is scaled to a fixed speed: a slot 3 to the side and 4 ahead is 5 away and gives
  // 3 and 4 units per second. The zero test avoids dividing by no distance. The vertical part is
  // then taken from the body, so steering does not cancel a fall.
  desiredVelocity = distance > 0 ? toTarget / distance * kSlotSpeed : sf::Vec3(0);
  desiredVelocity.y = rb ? rb->velocity().y : 0;
  share();
  if (!hitColliders.empty()) return;
  // Close enough counts as there, otherwise the soldier would keep overshooting: at 5 units per
  // second, a step of 0.02 s already covers 0.1.
  if (distance < kSlotReached) {
    desiredVelocity = sf::Vec3(0);
    share();
    return;
  }
  // With canMove set the body is not driven from here; the wanted velocity is still passed on
  // through `recruit`.
  if (!squad->canMove && rb) rb->SetVelocity(desiredVelocity);
}

// Any hit kills, since the damage is ignored. A second call returns at once, so the lists and
// effects are handled a single time.
void Ally::Die(int /*dmg*/) {
  if (isDie) return;
  isDie = true;
  if (col) col->SetEnabled(false);
  if (rb) rb->SetFreeze(sf::Freeze::All);
  if (animator) animator->Play("CharDie");
  if (PlayerControl* squad = Squad()) {
    // The test of rb keeps an unset reference from matching, and removing, another unset entry;
    // the same goes for `recruit` below.
    if (auto it = std::find(squad->rb.begin(), squad->rb.end(), rb); rb && it != squad->rb.end()) {
      squad->rb.erase(it);
    }
    if (auto it = std::find(squad->recruitment.begin(), squad->recruitment.end(), recruit);
        recruit && it != squad->recruitment.end()) {
      squad->recruitment.erase(it);
    }
    // Called after both removals, so the slots are set from lists that no longer hold this
    // soldier.
    squad->SetAllyPosNoDelay();
  }
  if (sf::Transform* road = Road()) transform().SetParent(road);
  runtime().services().vibration().Vibrate(1);
  // The blood bursts in the squad's colour; the fall waits for the first to end (Frame).
  bool bled = false;
  for (const sf::Ref<sf::ParticleEffect>& blood : bloods) {
    if (!blood) continue;
    blood->object().SetShown(true);
    bled = true;
  }
  if (bled) runtime().trace().Write("effect", {{"name", "Blood"}});
}

void Ally::TriggerEntered(sf::Collider& other) {
  // The isDie test also keeps the damage sound from playing again for a soldier already down.
  if (!other.object().HasTag("Obstacle") || isDie) return;
  Die(0);
  PlaySfx(SFX::DAMAGE);
}

void Ally::Win() {
  // A shot still waiting out its delay would otherwise play "Shoot" over the victory animation.
  if (_IShoot) StopRoutine(_IShoot);
  if (animator) animator->Play("Win");
}

// Prefabs and senders find these by their text, so a renamed string must change there too. The
// prefab's fireRate sets the first scan: at 0.78 or more, a member scans on its first frame of
// play.
void Ally::Describe(sf::ComponentType& t) {
  sf::AddField(t, "isMember", &Ally::isMember);
  sf::AddField(t, "viewDistance", &Ally::viewDistance);
  sf::AddField(t, "viewAngle", &Ally::viewAngle);
  sf::AddField(t, "layerMask", &Ally::layerMask);
  sf::AddField(t, "muzzle", &Ally::muzzle);
  sf::AddField(t, "fireRate", &Ally::fireRate);
  sf::AddField(t, "charRender", &Ally::charRender);
  sf::AddField(t, "charMats", &Ally::charMats);
  sf::AddField(t, "bloods", &Ally::bloods);
  sf::AddField(t, "isWall", &Ally::isWall);
  t.Message("Recruited", &Ally::Recruited);
  t.Message("SetAllyPos", &Ally::SetAllyPos);
  t.Message("SetMaxRadius", &Ally::SetMaxRadius);
  t.Message("Die", &Ally::Die);
  t.Message("Win", &Ally::Win);
  t.Message("Shoot", &Ally::Shoot);
}

}  // namespace squadfire
