#include "game/gameplay/Recruitment.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {
namespace {

// A new soldier grows to this size; the squad's soldiers are a little smaller than the leader.
constexpr float kSoldierScale = 0.85f;
constexpr float kGrowSeconds = 0.3f;

// Where the new soldiers of an adding panel stand, as offsets from the body that touched it:
// the first five in front of it, the next five behind.
struct Offset {
  float x;
  float z;
};
constexpr Offset kAddOffsets[] = {{-0.4f, 0.3f},  {0.4f, 0.3f},  {0, 0.3f},  {0.2f, 0.6f},  {-0.2f, 0.6f},
                                  {-0.4f, -0.3f}, {0.4f, -0.3f}, {0, -0.3f}, {0.2f, -0.6f}, {-0.2f, -0.6f}};

}  // namespace

PlayerControl* Recruitment::CurrentSquad() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  squadfire::LevelController* level = gm->LevelController();
  return level ? level->playerControl.Get() : nullptr;
}

void Recruitment::SpawnAlly(float posX, float posZ) {
  PlayerControl* squad = CurrentSquad();
  GameManager* gm = GameManager::Instance();
  if (!squad || !gm) {
    Vesk::LogWarning("Recruitment.SpawnAlly: no squad in the current level");
    return;
  }
  if (!gm->ally) {
    Vesk::LogWarning("Recruitment.SpawnAlly: the session manager has no soldier template (ally)");
    return;
  }
  sf::SceneObject* copy = runtime().assets().Spawn(*gm->ally, &squad->transform());
  if (!copy) {
    Vesk::LogWarning("Recruitment.SpawnAlly: the soldier template made nothing");
    return;
  }
  sf::Transform& t = copy->transform();
  t.SetLocalScale(sf::Vec3(0));
  // The layout waits for the growth, and asks the squad of the level current by then: a level
  // rebuilt meanwhile must not be laid out by a soldier of the old one.
  runtime().tweens().Scale(t, kSoldierScale, kGrowSeconds).Then([] {
    if (PlayerControl* current = CurrentSquad()) current->SetAllyPos();
  });
  // A soldier grown beside a body at the kerb stands on the road, not over the water.
  sf::Vec3 at = transform().position() + sf::Vec3(posX, 0, posZ);
  at.x = PlayerControl::OnRoad(at.x);
  t.SetPosition(at);
  if (Ally* ally = copy->Get<Ally>()) {
    ally->Recruited(false);
  } else {
    Vesk::LogWarning("Recruitment.SpawnAlly: the soldier template carries no Ally");
  }
}

void Recruitment::ContactBegan(const sf::Contact& contact) {
  if (!contact.other) return;
  sf::SceneObject& other = contact.other->object();
  if (!other.HasTag("Ally")) return;
  Ally* captive = other.GetAbove<Ally>();
  if (!captive || captive->isMember) return;
  // The group first, so its joining has started when the touched captive joins on its own.
  if (sf::Transform* group = captive->transform().parent()) scene().Send(group->object(), "RecruitAll");
  captive->Recruited(true);
}

void Recruitment::TriggerEntered(sf::Collider& other) {
  if (!other.object().HasTag("Multiply") || !other.enabled()) return;
  // Used up at once, so no other squad body of the same step can use it too.
  other.SetEnabled(false);
  Multiplier* panel = other.object().Get<Multiplier>();
  if (!panel) {
    Gate* gate = other.object().Get<Gate>();
    if (!gate) {
      SpawnAlly(kAddOffsets[0].x, kAddOffsets[0].z);
      SpawnAlly(kAddOffsets[1].x, kAddOffsets[1].z);
      return;
    }
    gate->DisableGate();
    panel = gate->PanelFor(transform().position().x);
    if (!panel) {
      Vesk::LogWarning("Recruitment: the gate has no panel for this side of the road");
      return;
    }
  } else {
    panel->Multiply();
  }
  Apply(panel->multiplier);
}

void Recruitment::Apply(MULTIPLIER multiplier) {
  int count = 0;
  switch (multiplier) {
    case MULTIPLIER::ADD_2: count = 2; break;
    case MULTIPLIER::ADD_5: count = 5; break;
    case MULTIPLIER::ADD_10: count = 10; break;
    case MULTIPLIER::TIMES_2:
    case MULTIPLIER::TIMES_3:
      if (PlayerControl* squad = CurrentSquad()) {
        squad->MultiplyAll(multiplier);
      } else {
        Vesk::LogWarning("Recruitment: no squad to multiply");
      }
      return;
    default: return;
  }
  for (int i = 0; i < count; ++i) SpawnAlly(kAddOffsets[i].x, kAddOffsets[i].z);
}

void Recruitment::Describe(sf::ComponentType& t) { sf::AddField(t, "desiredVelocity", &Recruitment::desiredVelocity); }

}  // namespace squadfire
