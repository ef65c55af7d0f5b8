/*
 * Drives a level from its construction to its end screen, mostly in routines spread over several
 * frames. Preload spawns the long-lived rigs, reads the profile and then awaits LoadLevel, which
 * resets the per-level state, replaces the stage and wires the new one through its
 * LevelController. FinishGame is gated by the gameplay flag and starts _FinishGame, which either
 * shows the lose screen or goes through effects, reward, win screen and level advance with timed
 * waits. The stage can disappear during those waits, so its controller is looked up again after
 * them.
 */
#include "game/flow/GameManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Const.h"
#include "game/core/Vesk.h"
#include "game/flow/LevelController.h"
#include "game/flow/ScreenOptimizer.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/CameraMovement.h"
#include "game/services/ParticleManager.h"
#include "game/shop/GetSkin.h"
#include "game/shop/SkinPreview.h"

namespace squadfire {

// The strings are the field names under which values are supplied. getSkin, skinPreview,
// skinPreviewColor and water are left out because Preload fills them from the instances it spawns.
void GameManager::Describe(sf::ComponentType& t) {
  sf::AddField(t, "optimizer", &GameManager::optimizer);
  sf::AddField(t, "cam", &GameManager::cam);
  sf::AddField(t, "camMove", &GameManager::camMove);
  sf::AddField(t, "objectParent", &GameManager::objectParent);
  sf::AddField(t, "isTesting", &GameManager::isTesting);
  sf::AddField(t, "testStage", &GameManager::testStage);
  sf::AddField(t, "height", &GameManager::height);
  sf::AddField(t, "ally", &GameManager::ally);
  sf::AddField(t, "enemy", &GameManager::enemy);
  sf::AddField(t, "bullet", &GameManager::bullet);
  sf::AddField(t, "chest", &GameManager::chest);
  sf::AddField(t, "waterMats", &GameManager::waterMats);
  sf::AddField(t, "skyboxMats", &GameManager::skyboxMats);
  sf::AddField(t, "waterObj", &GameManager::waterObj);
  sf::AddField(t, "camNewObj", &GameManager::camNewObj);
  sf::AddField(t, "camShopObj", &GameManager::camShopObj);
  sf::AddField(t, "isHideGameplay", &GameManager::isHideGameplay);
  sf::AddField(t, "sensitivity", &GameManager::sensitivity);
  sf::AddField(t, "baseSpeed", &GameManager::baseSpeed);
  sf::AddField(t, "finishSpeed", &GameManager::finishSpeed);
}

// --- camera ------------------------------------------------------------------------------------

float GameManager::CalcVertivalFOV(float hFOVInDeg, float aspectRatio) {
  // The negated comparison also catches NaN, which would pass a plain "<= 0" test; the second test
  // catches the infinity that a screen height of 0 gives.
  if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) {
    sf::Log::Warning("GameManager: screen aspect " + std::to_string(aspectRatio) +
                     " is unusable; the vertical field of view is left at the horizontal one");
    return hFOVInDeg;
  }
  constexpr double kPi = 3.14159265358979323846;
  const double half = static_cast<double>(hFOVInDeg) * kPi / 180.0 / 2.0;
  // Half the angle is turned into a half width, divided by the aspect and turned back. For 40
  // degrees at aspect 0.5: tan(20°) is 0.364, divided by 0.5 is 0.728, whose arctangent is about
  // 36.05°, so the result is about 72.1 degrees. At aspect 1 it stays 40.
  return static_cast<float>(2.0 * std::atan(std::tan(half) / static_cast<double>(aspectRatio)) * 180.0 / kPi);
}

void GameManager::Started() {
  sf::Camera* camera = cam.Get();
  if (!camera) {
    camera = sf::Camera::Main(runtime());
    Vesk::LogWarning("GameManager: no camera set (cam); fitting the main camera instead");
  }
  if (!camera) return;
  const sf::Screen& screen = runtime().screen();
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  camera->fieldOfView = CalcVertivalFOV(height, aspect);
}

// --- per-level state ---------------------------------------------------------------------------

squadfire::LevelController* GameManager::LevelController() const { return levelController_.Get(); }
void GameManager::SetLevelController(squadfire::LevelController* value) { levelController_ = value; }

void GameManager::AddLatestLevel() {
  // Lives until the function returns and so spans both profile writes below.
  const sf::PrefsStore::FlushGroup win(runtime().prefs());
  // Saturated, so a level at the largest int stays there instead of overflowing.
  SetLevel(sf::AddSaturated(Level(), 1));
  SetWinLevel(sf::AddSaturated(WinLevel(), 1));
}

// --- start-up ----------------------------------------------------------------------------------

sf::Routine GameManager::Preload() {
  runtime().clock().SetFrameRateCap(60);
  runtime().screen().SetMultiTouchEnabled(false);
  runtime().screen().SetKeepAwake(true);

  sf::AssetStore& assets = runtime().assets();
  // A missing template gives a warning, not a failure: start-up goes on and the matching reference
  // stays empty, which LoadLevel checks for the water.
  if (sf::SceneObject* o = waterObj ? assets.Spawn(*waterObj, nullptr) : nullptr) {
    water = o->GetBelow<sf::MeshRenderer>(true);
    if (!water) sf::Log::Warning("GameManager: the water (waterObj) has no MeshRenderer; it keeps one look");
  } else {
    sf::Log::Warning("GameManager: no water template (waterObj); the level has no water");
  }
  if (sf::SceneObject* o = camNewObj ? assets.Spawn(*camNewObj, nullptr) : nullptr) {
    getSkin = o->GetBelow<squadfire::GetSkin>(true);
    if (!getSkin) sf::Log::Warning("GameManager: the reward-hat rig (camNewObj) has no GetSkin");
  } else {
    sf::Log::Warning("GameManager: no reward-hat rig template (camNewObj)");
  }
  if (sf::SceneObject* o = camShopObj ? assets.Spawn(*camShopObj, nullptr) : nullptr) {
    // The rig is read by child order, so swapping its first two children would swap the hat and
    // colour previews.
    sf::Transform* hat = o->transform().ChildAt(0);
    sf::Transform* colour = o->transform().ChildAt(1);
    skinPreview = hat ? hat->object().Get<SkinPreview>() : nullptr;
    skinPreviewColor = colour ? colour->object().Get<SkinPreview>() : nullptr;
    if (!skinPreview || !skinPreviewColor) {
      sf::Log::Warning("GameManager: the shop rig (camShopObj) needs a SkinPreview on each of its first two children");
    }
  } else {
    sf::Log::Warning("GameManager: no shop preview rig template (camShopObj)");
  }

  LoadProfile();
  // The defaults must be in place before the two loads below, because a missing key leaves its
  // element untouched. On a first start this yields element 0 owned and the other five not.
  skinBought.fill(false);
  colorBought.fill(false);
  skinBought[0] = true;
  colorBought[0] = true;
  LoadSkinBought();
  LoadColorBought();

  // Awaited, so whoever waits for Preload continues only after the first stage is built or has
  // failed to build.
  co_await LoadLevel();
  co_await sf::WaitPhysicsStep{};
}

// --- level load --------------------------------------------------------------------------------

int GameManager::ChooseStage(int level) {
  // Past the last stage every load draws again, a retry too; 50 itself is never drawn.
  if (level > Const::TOTAL_LEVEL) return runtime().random().Range(1, Const::TOTAL_LEVEL);
  return level;
}

int GameManager::LookIndex(int level) {
  // Levels are not validated: keep the index in 0..4 for zero or negative ones too.
  const int cycle = ((level - 1) % 25 + 25) % 25;
  // Level 1 gives cycle 0 and look 0, level 6 gives 5 and 1, level 25 gives 24 and 4, and level 26
  // is back at 0. For level 0 the remainder -1 is shifted to 24, which is look 4.
  return cycle / 5;
}

// The rebuild runs behind the transition's cover, which works in real time so that it also runs
// while the game clock stands still. Physics steps do not run then, so a frame stands in for each
// step; otherwise the rebuild would hold the cover closed until the time scale came back.
sf::Routine GameManager::StepBehindTheCover() {
  if (runtime().clock().timeScale() > 0) {
    co_await sf::WaitPhysicsStep{};
  } else {
    co_await sf::NextFrame{};
  }
}

sf::Routine GameManager::LoadLevel() {
  // Cleared first, so that a FinishGame call arriving during the rebuild is ignored. LoadLevel
  // itself does not set it again.
  SetIsGameplay(false);
  SetTempMoney(0);
  SetTempKill(0);
  SetIsRevive(false);
  if (CameraMovement* rig = camMove.Get()) rig->ResetCamera();

  if (squadfire::LevelController* previous = LevelController()) scene().Destroy(&previous->object());

  const int level = Level();
  const int stage = ChooseStage(level);
  const int look = LookIndex(level);
  if (sf::MeshRenderer* surface = water.Get()) {
    // look reaches 4, so a list of fewer than five materials leaves the previous level's material
    // in place for the missing ones.
    if (look < static_cast<int>(waterMats.size())) {
      surface->SetMaterial(waterMats[look]);
    } else {
      sf::Log::Warning("GameManager: no water material " + std::to_string(look) + " (waterMats)");
    }
  }
  if (look < static_cast<int>(skyboxMats.size())) {
    sf::RenderSettings::Of(runtime()).SetSkyMaterial(skyboxMats[look]);
  } else {
    sf::Log::Warning("GameManager: no sky material " + std::to_string(look) + " (skyboxMats)");
  }

  co_await StepBehindTheCover();

  // Also covers a stage without a LevelController on its root, which the destruction through the
  // controller above cannot reach.
  if (sf::SceneObject* old = environment.Get()) scene().Destroy(old);
  const std::string path = Const::STAGE_PATH + std::to_string(stage);
  Vesk::LogWarning(path);
  // This load hands back the asset directly instead of through a callback, so the stage is spawned
  // in the same phase, between two steps.
  std::shared_ptr<const sf::Prefab> asset = runtime().assets().Load<sf::Prefab>(path);
  sf::SceneObject* built = asset ? runtime().assets().Spawn(*asset, objectParent.Get()) : nullptr;
  // Assigned before the check, so a failed build also drops the reference to the old stage.
  environment = built;
  if (!built) {
    // Without this the controller reference would not reflect that there is no stage. The early
    // return also means that no "level_loaded" is traced.
    SetLevelController(nullptr);
    sf::Log::Error("GameManager: stage " + path + " cannot be built; level " + std::to_string(level) + " has no stage");
    co_return;
  }

  co_await StepBehindTheCover();

  SetLevelController(built->Get<squadfire::LevelController>());
  if (squadfire::LevelController* controller = LevelController()) {
    controller->Init();
  } else {
    sf::Log::Warning("GameManager: stage " + path + " has no LevelController on its root; nothing is wired");
  }

  co_await StepBehindTheCover();
  // Written one step after Init, so the trace marks a stage that is already wired. A stage without
  // a LevelController gets here as well.
  runtime().trace().Write("level_loaded", {{"level", level}, {"stage", stage}, {"look", look}});
}

// --- the end of a level ----------------------------------------------------------------------

void GameManager::FinishGame(bool win) {
  if (!IsGameplay()) return;  // already over (a base falling after the leader) or not running yet
  // Cleared before the routine starts, so a second call in the same frame stops at the check
  // above.
  SetIsGameplay(false);
  // A finish routine left over from an earlier level would otherwise still show its win screen and
  // advance the level on top of the new one.
  if (IFinishGame) StopRoutine(IFinishGame);
  IFinishGame = StartRoutine(_FinishGame(win));
}

sf::Routine GameManager::_FinishGame(bool win) {
  const int level = Level();
  runtime().services().analytics().ProgressionEvent(win ? sf::ProgressionStatus::Complete : sf::ProgressionStatus::Fail,
                                                    "Level" + std::to_string(level));
  runtime().trace().Write("level_finished", {{"win", win}, {"level", level}});
  if (!win) {
    // Losing has no waits and does not reach AddLatestLevel, so the next LoadLevel works from the
    // same Level.
    if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::LOSE, 0);
    co_return;
  }

  // The effects, the chest and the coin belong to the stage and go with it; with no stage (it was
  // destroyed meanwhile) they are left out rather than made as objects nobody would remove.
  sf::Transform* stage = LevelControllerTransform();
  ParticleManager* particles = ParticleManager::Instance();
  if (stage && particles) {
    const sf::Vec3 base = BasePosition();
    particles->StartParticle("Confetti_Direct", base + 2.5f * sf::kRight, 0, stage);
    particles->StartParticle("Confetti_Direct", base - 2.5f * sf::kRight, 0, stage);
  }

  // A win runs on this timetable: confetti at 0 s, chest and coin at 1 s, the win screen at 6 s
  // and the level advance at 7 s.
  co_await sf::WaitSeconds{1};

  if (LevelControllerTransform()) {
    PlaceReward(BasePosition());
  } else {
    sf::Log::Warning("GameManager: the level went before its reward was placed; no chest or coin shown");
  }
  // Credited even if the stage went and nothing was shown. It goes to the level's TempMoney, not
  // to the stored Money; with UpgradeCoin 3 it adds 70 + 5 * 3 = 85.
  SetTempMoney(sf::AddSaturated(TempMoney(), FinishReward(UpgradeCoin())));

  co_await sf::WaitSeconds{5};
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::WIN, 0);
  co_await sf::WaitSeconds{1};
  // Comes last, so Level still names the level just won when the win screen is requested. Stopping
  // the routine before this point leaves Level and WinLevel as they were.
  AddLatestLevel();
}

// Falls back from the base tower to the controller's own position, then to the origin, so effects
// still have a place when the tower is gone.
sf::Vec3 GameManager::BasePosition() const {
  squadfire::LevelController* controller = LevelController();
  if (!controller) return sf::Vec3(0);
  if (Base* base = controller->baseTower.Get()) return base->transform().position();
  return controller->transform().position();
}

// A null result means that there is no stage; _FinishGame uses it as that test as well as for the
// parent.
sf::Transform* GameManager::LevelControllerTransform() const {
  squadfire::LevelController* controller = LevelController();
  return controller ? &controller->transform() : nullptr;
}

// Call it only while a stage exists: with a null parent the chest and coin would not belong to the
// stage and would not be removed with it.
void GameManager::PlaceReward(const sf::Vec3& basePosition) {
  sf::AssetStore& assets = runtime().assets();
  sf::Transform* parent = LevelControllerTransform();
  sf::Vec3 coinPosition = basePosition;
  if (sf::SceneObject* box = chest ? assets.Spawn(*chest, nullptr) : nullptr) {
    // Spawned without a parent and then attached with its world placement kept, so a turned or
    // scaled stage does not alter the chest's rotation or size.
    box->transform().SetParent(parent, /*keepWorld=*/true);
    box->transform().SetPosition(basePosition);
    coinPosition = box->transform().position();
  } else {
    sf::Log::Warning("GameManager: no reward chest template (chest); the coin appears at the base");
  }

  // Must use the same formula as the amount _FinishGame adds to TempMoney, or the coin would show
  // a different number from the one credited.
  const int reward = FinishReward(UpgradeCoin());
  sf::SceneObject* coin = assets.Spawn(std::string(Const::PARTICLE_PATH) + "Coin", parent);
  if (!coin) return;  // the store has said why
  // The receiver is addressed by the method name as text, so renaming SetCoin on the coin's
  // component needs the same change here.
  sf::Send(*coin, "SetCoin", reward);
  coin->transform().SetPosition(coinPosition);
  sf::TweenSystem& tweens = runtime().tweens();
  // The coin is a child of the stage and may be destroyed before the move ends; the reference lets
  // the callback notice that, where a raw pointer would dangle.
  sf::Ref<sf::Transform> coinRef = &coin->transform();
  // The coin waits 2 s, moves for 0.5 s, waits 1 s and shrinks for 0.3 s. It is gone after 3.8 s,
  // within the 5 s that _FinishGame waits before the win screen.
  tweens.MoveY(coin->transform(), 2, 0.5f).Delay(2).Then([coinRef, &tweens] {
    if (sf::Transform* t = coinRef.Get()) tweens.Scale(*t, 0.0f, 0.3f).Delay(1);
  });
}

void GameManager::Revive() {
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::INGAME, 0);
  // Stays set until LoadLevel clears it, which limits the revive to one per level. It is set even
  // when there turns out to be no leader.
  SetIsRevive(true);
  squadfire::LevelController* controller = LevelController();
  squadfire::Player* leader = controller ? controller->player.Get() : nullptr;
  if (leader) {
    leader->Revive();
  } else {
    sf::Log::Warning("GameManager: Revive with no leader in the level; nothing to bring back");
  }
}

}  // namespace squadfire
