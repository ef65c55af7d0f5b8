#include "game/gameplay/SpawnEnemy.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/Vesk.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"

namespace squadfire {

void SpawnEnemy::Started() {
  ally.clear();
  // Code may set a count past what a stage file may: the group stays within it.
  numItemsToSpawn = std::min(numItemsToSpawn, static_cast<int>(kCountRange.most));
  for (int i = 0; i < numItemsToSpawn; ++i) SpreadItem();
  if (bubbleCount) bubbleCount->SetText(std::to_string(numItemsToSpawn));
  lastCount = numItemsToSpawn;
}

void SpawnEnemy::SpreadItem() {
  if (!enemy) {
    Vesk::LogWarning("SpawnEnemy: the group has no captive template (enemy)");
    return;
  }
  sf::Random& random = runtime().random();
  // Drawn in this order, x then y then z, so a seeded run scatters a group the same way.
  const float dx = random.Range(-itemXSpread, itemXSpread);
  const float dy = random.Range(-itemYSpread, itemYSpread);
  const float dz = random.Range(-itemZSpread, itemZSpread);
  sf::SpawnOptions options;
  options.position = transform().position() + sf::Vec3(dx, dy, dz);
  if (sf::SceneObject* captive = runtime().assets().Spawn(*enemy, &transform(), options)) {
    ally.emplace_back(captive);
  }
}

void SpawnEnemy::Frame() {
  if (!bubbleCount) return;
  // Captives leave the group when they join (the squad becomes their parent); the one other child
  // holds the bubble.
  const int children = static_cast<int>(transform().children().size());
  if (children == lastCount + 1) return;
  lastCount = children - 1;
  if (lastCount <= 0) {
    // The object to hide is two levels above the text; if either level is missing, nothing is
    // hidden and the text still gets its new count.
    sf::Transform* parent = bubbleCount->transform().parent();
    sf::Transform* holder = parent ? parent->parent() : nullptr;
    if (holder) holder->object().SetShown(false);
  }
  bubbleCount->SetText(std::to_string(lastCount));
}

void SpawnEnemy::RecruitAll() {
  // The flag goes up before the routine starts and is not lowered here, so further touches while
  // captives are still joining cannot start a second routine.
  if (isRecruit) return;
  isRecruit = true;
  Recruit = StartRoutine(_RecruitAll());
}

sf::Routine SpawnEnemy::_RecruitAll() {
  for (std::size_t i = 0; i < ally.size(); ++i) {
    // A captive destroyed before its turn is skipped but still takes its physics step, so 10
    // entries always spread over 10 steps.
    if (ally[i]) scene().Send(*ally[i], "Recruited", true);
    co_await sf::WaitPhysicsStep{};
  }
  if (PlayerControl* squad = Recruitment::CurrentSquad()) squad->SetAllyPosNoDelay();
}

void SpawnEnemy::Describe(sf::ComponentType& t) {
  sf::AddField(t, "enemy", &SpawnEnemy::enemy);
  sf::AddField(t, "numItemsToSpawn", &SpawnEnemy::numItemsToSpawn, kCountRange);
  sf::AddField(t, "itemXSpread", &SpawnEnemy::itemXSpread, kSpreadRange);
  sf::AddField(t, "itemYSpread", &SpawnEnemy::itemYSpread, kSpreadRange);
  sf::AddField(t, "itemZSpread", &SpawnEnemy::itemZSpread, kSpreadRange);
  sf::AddField(t, "isRecruit", &SpawnEnemy::isRecruit);
  sf::AddField(t, "bubbleCount", &SpawnEnemy::bubbleCount);
  sf::AddField(t, "lastCount", &SpawnEnemy::lastCount);
  t.Message("RecruitAll", &SpawnEnemy::RecruitAll);
}

}  // namespace squadfire
