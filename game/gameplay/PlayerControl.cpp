#include "game/gameplay/PlayerControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Recruitment.h"

namespace squadfire {

namespace {

/// The level is being played (false with no session manager, as in a bare stage).
bool Gameplay() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->IsGameplay();
}

}  // namespace

void PlayerControl::Describe(sf::ComponentType& t) {
  sf::AddField(t, "troopCount", &PlayerControl::troopCount);
  sf::AddField(t, "isShoot", &PlayerControl::isShoot);
  sf::AddField(t, "isFinish", &PlayerControl::isFinish);
  sf::AddField(t, "isCollide", &PlayerControl::isCollide);
  sf::AddField(t, "canMove", &PlayerControl::canMove);
  sf::AddField(t, "moveDir", &PlayerControl::moveDir);
  sf::AddField(t, "rb", &PlayerControl::rb);
  sf::AddField(t, "recruitment", &PlayerControl::recruitment);
  sf::AddField(t, "swipeSpeed", &PlayerControl::swipeSpeed);
  sf::AddField(t, "runSpeed", &PlayerControl::runSpeed);
  sf::AddField(t, "velocity", &PlayerControl::velocity);
  sf::AddField(t, "roadSpeed", &PlayerControl::roadSpeed);
  sf::AddField(t, "road", &PlayerControl::road);
  sf::AddField(t, "bubble", &PlayerControl::bubble);
  sf::AddField(t, "bubbleSpr", &PlayerControl::bubbleSpr);
  sf::AddField(t, "ally", &PlayerControl::ally);
  sf::AddField(t, "screenX", &PlayerControl::screenX);
  sf::AddField(t, "canMultiply", &PlayerControl::canMultiply);
  sf::AddField(t, "setAllyDelay", &PlayerControl::setAllyDelay);
}

void PlayerControl::Started() { screenX = runtime().screen().dpi(); }

void PlayerControl::Frame() {
  UpdateBubble();

  if (!Gameplay()) {
    // Pointer-up is not read while the level stands still, so a finger lifted meanwhile (on the
    // revive screen) must not leave the squad steering when play resumes; and the leader must not
    // keep sliding sideways while everything else has stopped.
    if (wasGameplay_) {
      canMove = false;
      if (sf::RigidBody* leader = rb.empty() ? nullptr : rb[0].Get()) leader->SetVelocity(sf::Vec3(0));
    }
    wasGameplay_ = false;
    return;
  }
  wasGameplay_ = true;

  // Bodies the last physics steps pushed past a kerb (a crowd pressing on it) are put back.
  HoldOnRoad(0);

  const float dt = runtime().clock().deltaTime();
  setAllyDelay += dt;

  const sf::Input& input = runtime().input();
  if (input.pointerDown()) canMove = true;
  if (input.pointerUp()) canMove = false;

  if (sf::Transform* roadTransform = road.Get()) roadTransform->Translate(-roadTransform->forward() * (roadSpeed * dt));

  if (!canMove || isShoot || isFinish) {
    if (sf::RigidBody* leader = rb.empty() ? nullptr : rb[0].Get()) leader->SetVelocity(sf::Vec3(0));
  } else {
    const float t = std::clamp(dt * runSpeed, 0.0f, 1.0f);
    moveDir.x += (input.horizontalAxis() - moveDir.x) * t;
    if (glm::length(moveDir) > 1) moveDir = glm::normalize(moveDir);
  }

  const float run = roadSpeed > 0 ? 1.0f : 0.0f;
  for (const auto& body : rb) {
    sf::RigidBody* b = body.Get();
    if (!b) continue;
    if (sf::Animator* animator = b->object().Get<sf::Animator>()) animator->SetFloat("run", run);
  }
}

void PlayerControl::PhysicsStep() {
  // Nothing moves the squad while the level stands still (before the start, on the revive screen).
  if (!Gameplay()) return;
  sf::RigidBody* leader = rb.empty() ? nullptr : rb[0].Get();
  const float step = runtime().clock().fixedDeltaTime();

  if (canMove && !isShoot && !isFinish) {
    const GameManager* manager = GameManager::Instance();
    const float sensitivity = manager ? static_cast<float>(manager->sensitivity) : 0.0f;
    const float density = screenX > 0 && std::isfinite(screenX) ? screenX : kFallbackScreenX;
    float lateral = moveDir.x * (step + sensitivity / density);
    if (leader) {
      // A leader against a kerb goes no further, and the formation keeps beside it.
      const float x = OnRoad(leader->transform().position().x);
      if (step > 0) lateral = std::clamp(lateral, (-kRoadReach - x) / step, (kRoadReach - x) / step);
      leader->SetVelocity(sf::Vec3(lateral, 0, 0));
    }
    for (std::size_t i = 1; i < rb.size(); ++i) {
      sf::RigidBody* body = rb[i].Get();
      if (!body) continue;
      const Recruitment* recruit = i < recruitment.size() ? recruitment[i].Get() : nullptr;
      const sf::Vec3 d = recruit ? recruit->desiredVelocity : sf::Vec3(0);
      body->SetVelocity(sf::Vec3(lateral + d.x, d.y, d.z));
    }
  } else if (isFinish && leader) {
    // The finish approach: toward the road's centre line at 4 units per second, then held there.
    const sf::Vec3 p = leader->transform().position();
    const sf::Vec3 q(0, 0, p.z);
    if (glm::distance(p, q) < 0.1f) {
      leader->transform().SetPosition(q);
      leader->SetVelocity(sf::Vec3(0));
    } else {
      leader->SetVelocity(glm::normalize(q - p) * 4.0f);
    }
  }
  HoldOnRoad(step);
}

void PlayerControl::HoldOnRoad(float step) {
  for (const auto& handle : rb) {
    if (sf::RigidBody* body = handle.Get()) KeepOnRoad(*body, step);
  }
}

void PlayerControl::KeepOnRoad(sf::RigidBody& body, float step) {
  const sf::Vec3 p = body.transform().position();
  const float x = OnRoad(p.x);
  if (x != p.x) body.transform().SetPosition(sf::Vec3(x, p.y, p.z));
  if (!(step > 0)) return;
  const sf::Vec3 v = body.velocity();
  const float vx = std::clamp(v.x, (-kRoadReach - x) / step, (kRoadReach - x) / step);
  if (vx != v.x) body.SetVelocity(sf::Vec3(vx, v.y, v.z));
}

void PlayerControl::UpdateBubble() {
  const int n = static_cast<int>(rb.size());
  const int k = (n - 2) / 5;  // rounds toward zero: a lone leader gives 0
  if (troopCount) troopCount->SetText(std::to_string(std::max(n - 1, 0)));
  if (n != shownBodies_) {
    // What the bubble shows is what a player counts: trace each change of it.
    shownBodies_ = n;
    runtime().trace().Write("squad", {{"soldiers", std::max(n - 1, 0)}});
  }

  sf::Image* image = bubble.Get();
  const sf::RigidBody* leader = rb.empty() ? nullptr : rb[0].Get();
  if (!image || !leader) return;
  sf::Transform* holder = image->transform().parent();
  if (!holder) holder = &image->transform();
  const sf::Vec3 p = leader->transform().position();
  holder->SetPosition(sf::Vec3(p.x, 1.5f, (0.6f * static_cast<float>(k) + 0.6f + p.z) * 0.5f));
}

void PlayerControl::ChangeBubble(int id) {
  if (id < 0 || id >= static_cast<int>(bubbleSpr.size()) || !bubbleSpr[static_cast<std::size_t>(id)]) {
    sf::Log::Warning("PlayerControl.ChangeBubble: no bubble picture for colour " + std::to_string(id) +
                     "; the bubble keeps its picture");
    return;
  }
  if (!bubble) {
    sf::Log::Warning("PlayerControl.ChangeBubble: the squad has no bubble image");
    return;
  }
  bubble->SetSprite(bubbleSpr[static_cast<std::size_t>(id)]);
}

float PlayerControl::GetXPos(int id) {
  static constexpr float kLanes[] = {0.5f, -0.5f, 1.1f, -1.1f, 1.6f, -1.6f, 2.4f, -2.4f};
  if (id < 1 || id > 8) return 0;
  return kLanes[id - 1];
}

namespace {

// The rings one slot at a time, before the shift: the first slot is the centre, then five on a
// ring of radius 0.6, each further ring four more and 0.4 wider.
struct RingWalk {
  int c = -1;
  int s = 5;
  float r = PlayerControl::kFirstRingRadius;
  sf::Vec3 Next() {
    int a = c;
    if (c >= s) {  // the ring is full: open the next, wider one
      s += 4;
      r += 0.4f;
      a = 0;
    }
    sf::Vec3 slot(0);
    if (a != -1) {
      const double theta = 2 * std::numbers::pi * a / s;
      slot = sf::Vec3(static_cast<float>(r * std::cos(theta)), 0, static_cast<float>(r * std::sin(theta)));
    }
    c = a + 1;
    return slot;
  }
};

}  // namespace

std::vector<sf::Vec3> PlayerControl::FormationSlots(int m) {
  std::vector<sf::Vec3> slots;
  if (m <= 0) return slots;
  slots.reserve(static_cast<std::size_t>(m));
  RingWalk walk;
  float zmin = std::numeric_limits<float>::infinity();
  for (int j = 1; j <= m; ++j) {
    const sf::Vec3 slot = walk.Next();
    zmin = std::min(zmin, slot.z);
    slots.push_back(slot);
  }
  // The rearmost soldier stands 0.6 in front of the leader.
  for (sf::Vec3& slot : slots) slot.z = slot.z - zmin + 0.6f;
  return slots;
}

void PlayerControl::SetAllyPos() {
  if (setAllyDelay < kLayoutInterval) return;
  setAllyDelay = 0;
  LayOut();
}

void PlayerControl::SetAllyPosNoDelay() { LayOut(); }

void PlayerControl::LayOut() {
  const int m = static_cast<int>(rb.size()) - 1;
  // The slots of FormationSlots(m), worked out once for the biggest squad so far: a slot does not
  // depend on the count, only the shift that puts the rearmost 0.6 in front of the leader does.
  if (m > 0 && static_cast<std::size_t>(m) > ringSlots_.size()) {
    RingWalk walk;
    ringSlots_.clear();
    ringLowest_.clear();
    float zmin = std::numeric_limits<float>::infinity();
    for (int j = 1; j <= m; ++j) {
      ringSlots_.push_back(walk.Next());
      zmin = std::min(zmin, ringSlots_.back().z);
      ringLowest_.push_back(zmin);
    }
  }
  // A copy: a handler may change the squad's lists (or lay out again, with a copy of its own).
  std::vector<sf::Ref<sf::RigidBody>> bodies = std::move(layoutBodies_);
  bodies.assign(rb.begin(), rb.end());
  const float zmin = m > 0 ? ringLowest_[static_cast<std::size_t>(m - 1)] : 0.0f;
  for (int j = 1; j <= m; ++j) {
    sf::RigidBody* body = bodies[static_cast<std::size_t>(j)].Get();
    if (!body) continue;
    const sf::Vec3& ring = ringSlots_[static_cast<std::size_t>(j - 1)];
    sf::Send(body->object(), "SetAllyPos", sf::Vec3(ring.x, ring.y, ring.z - zmin + 0.6f));
  }
  layoutBodies_ = std::move(bodies);
}

void PlayerControl::MultiplyAll(MULTIPLIER m) {
  if (!canMultiply) return;
  const std::size_t n = recruitment.size();
  FirstSpawn();
  // New soldiers join the lists at once; only the bodies there before are multiplied.
  switch (m) {
    case MULTIPLIER::TIMES_2:
      for (std::size_t i = 0; i < n; ++i) {
        const float x = runtime().random().Range(-0.4f, 0.4f);
        if (Recruitment* r = recruitment[i].Get()) r->SpawnAlly(x, 0.3f);
      }
      break;
    case MULTIPLIER::TIMES_3:
      for (std::size_t i = 0; i < n; ++i) {
        Recruitment* r = recruitment[i].Get();
        if (!r) continue;
        r->SpawnAlly(-0.4f, 0.3f);
        if ((r = recruitment[i].Get())) r->SpawnAlly(0.4f, 0.3f);
      }
      break;
    default: break;
  }
}

void PlayerControl::FirstSpawn() {
  canMultiply = false;
  if (Spawn) StopRoutine(Spawn);
  Spawn = StartRoutine(_Spawn());
  if (!Spawn) {
    // A hidden squad cannot run the cooldown; better no cooldown than no multiplying ever again.
    sf::Log::Warning("PlayerControl: the multiplication cooldown could not start; multiplying stays allowed");
    canMultiply = true;
  }
}

sf::Routine PlayerControl::_Spawn() {
  canMultiply = false;
  co_await sf::WaitSeconds{kLayoutInterval};
  canMultiply = true;
}

void PlayerControl::Win() {
  const std::vector<sf::Ref<sf::RigidBody>> bodies(rb.begin(), rb.end());
  for (const auto& body : bodies) {
    if (sf::RigidBody* b = body.Get()) sf::Send(b->object(), "Win");
  }
}

}  // namespace squadfire
