/*
 * Turns a freshly built stage into a wired level in one pass. The squad is spawned first, so that
 * the searches below the stage root can find its parts; the results then go to the GameManager,
 * the squad controller and the leader. A missing part skips just the steps that depend on it.
 * After that, a hat change goes straight to the leader, while a colour change is only logged.
 */
#include "game/flow/LevelController.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"

namespace squadfire {

void LevelController::Describe(sf::ComponentType& t) { sf::AddField(t, "playerObj", &LevelController::playerObj); }

void LevelController::Init() {
  sf::SceneObject& stage = object();
  const std::string where = "stage \"" + stage.name() + "\"";

  // The road is found by position, not by type or name, so it has to stay the first child in the
  // stage asset. It is read before the squad is added under the same root.
  road_ = transform().ChildAt(0);
  if (!road_) sf::Log::Warning(where + " has no road (child 0); the squad has nothing to scroll");

  if (playerObj) {
    // Has to run before the GetBelow searches, which would otherwise find no PlayerControl or
    // Player from the template.
    runtime().assets().Spawn(*playerObj, &transform());
  } else {
    sf::Log::Warning(where + " names no squad template (playerObj); the level has no squad");
  }

  // Hidden parts of the stage count too: a designer may keep the base or the squad hidden until
  // its moment.
  playerControl = stage.GetBelow<PlayerControl>(true);
  finishLine_ = stage.GetBelow<Finish>(true);
  player = stage.GetBelow<squadfire::Player>(true);
  baseTower = stage.GetBelow<Base>(true);

  if (Finish* line = finishLine_.Get()) {
    finish = &line->transform();
    // Copied once: moving the line later changes finish but not finishLineZ.
    finishLineZ = line->transform().position().z;
  } else {
    finish.Reset();
    finishLineZ = 0;
    sf::Log::Warning(where + " has no Finish; the finish line is taken at z 0");
  }
  if (!baseTower) sf::Log::Warning(where + " has no Base; the reward goes to the stage's origin");

  GameManager* manager = GameManager::Instance();
  // Called with null when there is no leader, so the manager hears of that too.
  if (manager) manager->SetPlayer(player ? &player->transform() : nullptr);

  if (!playerControl) sf::Log::Warning(where + ": the squad has no PlayerControl; nothing steers it");
  if (!player) sf::Log::Warning(where + ": the squad has no Player; there is no leader to follow");
  // Done before the manager check below, because the squad needs its road even when no GameManager
  // exists; the hat, colour and ally steps after it depend on the manager.
  if (PlayerControl* control = playerControl.Get()) control->road = road_;
  if (!manager) return;
  if (squadfire::Player* leader = player.Get()) leader->ChangeHat(manager->SkinUsed());
  if (PlayerControl* control = playerControl.Get()) control->ChangeBubble(manager->SkinUsedColor());
  if (squadfire::Player* leader = player.Get()) leader->UpgradeAlly();
}

void LevelController::ChangeHat(int id) {
  if (squadfire::Player* leader = player.Get()) {
    leader->ChangeHat(id);
  } else {
    Vesk::LogWarning("LevelController.ChangeHat: no leader in this level");
  }
}

void LevelController::ChangeColor(int id) {
  // The running squad keeps its colour: the new one reaches it through ChangeBubble at the next
  // level load, as the shop expects.
  Vesk::Log("LevelController.ChangeColor " + std::to_string(id));
}

}  // namespace squadfire
