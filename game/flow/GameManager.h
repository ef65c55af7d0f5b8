// GameManager: runs one level at a time and owns the profile. At start-up (Preload) it sets the
// device options, creates the water and the two cosmetic rigs, loads the profile and builds the
// first level; LoadLevel builds a level for the current Level; FinishGame ends it with the finish
// routine (analytics, confetti, chest and coin, the win or lose screen, the level advance); Revive
// resumes it after a granted revive. Gameplay code reads the per-level state here (IsGameplay,
// IsRevive, TempMoney, TempKill, LevelController, Player).
//
// Profile: every property setter stores the whole record under "_data" and flushes the store at
// once (one full write per change), and traces "profile" {key, value}. The record is read from the
// store by Preload, or earlier on first use, so a setter that runs before Preload never writes a
// default profile over a stored one.
//
// Trace: "level_loaded" {level, stage, look} when a level is built; "level_finished" {win, level}
// when the finish routine starts (level is the one just played).
//
// Main thread only. Preload and LoadLevel are routines the caller runs and waits for.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Prefab.h"
#include "engine/math/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonBehaviour.h"
#include "game/flow/UserData.h"

namespace squadfire {

class CameraMovement;
class GetSkin;
class SkinPreview;
class LevelController;
class ScreenOptimizer;

class GameManager : public SingletonBehaviour<GameManager> {
 public:
  /// Number of hats and of colours.
  static constexpr int kCosmeticCount = 6;
  /// Prefixes of the bought-flag keys; the index follows in decimal.
  static constexpr const char* kSkinBoughtKey = "SaveSkinBought";
  static constexpr const char* kColorBoughtKey = "SaveColorBought";

  // --- designer-set (and found at start-up) ---
  /// The adaptive-resolution component; nothing reads it.
  sf::Ref<ScreenOptimizer> optimizer;
  /// The main camera; its vertical field of view is fitted to the screen before the first frame.
  sf::Ref<sf::Camera> cam;
  /// The camera rig.
  sf::Ref<CameraMovement> camMove;
  /// Parent of the stage instances.
  sf::Ref<sf::Transform> objectParent;
  /// Unused.
  bool isTesting = false;
  /// Unused.
  int testStage = 0;
  /// The horizontal field of view in degrees the camera shows on every screen shape.
  float height = 40;
  /// The reward-hat rig, found in the camNewObj instance by Preload.
  sf::Ref<squadfire::GetSkin> getSkin;
  /// Hat preview (child 0 of the camShopObj instance) and colour preview (child 1); by Preload.
  sf::Ref<SkinPreview> skinPreview;
  sf::Ref<SkinPreview> skinPreviewColor;
  /// Soldier, enemy, bullet and reward-chest templates.
  std::shared_ptr<const sf::Prefab> ally;
  std::shared_ptr<const sf::Prefab> enemy;
  std::shared_ptr<const sf::Prefab> bullet;
  std::shared_ptr<const sf::Prefab> chest;
  /// The water surface's renderer, found in the waterObj instance by Preload.
  sf::Ref<sf::MeshRenderer> water;
  /// Water and sky materials chosen by level number (at least 5 each).
  std::vector<std::shared_ptr<const sf::Material>> waterMats;
  std::vector<std::shared_ptr<const sf::Material>> skyboxMats;
  /// Water, reward-hat rig and shop preview rig templates, each created once by Preload.
  std::shared_ptr<const sf::Prefab> waterObj;
  std::shared_ptr<const sf::Prefab> camNewObj;
  std::shared_ptr<const sf::Prefab> camShopObj;
  /// When set, the HUD is not shown on entering the in-game state.
  bool isHideGameplay = false;
  /// Steering gain of the squad.
  int sensitivity = 0;
  /// Road speed of the squad while nothing holds it up, and after the finish line.
  int baseSpeed = 7;
  int finishSpeed = 8;
  /// Owned hats and colours; element 0 of each is always owned.
  std::array<bool, kCosmeticCount> skinBought{true};
  std::array<bool, kCosmeticCount> colorBought{true};

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);
  /// Fits the camera's vertical field of view to the screen.
  void Started() override;

  // --- the session ---
  /// Start-up: device options, water and rigs, profile and bought flags, the first level.
  sf::Routine Preload();
  /// Builds the level for the current Level, one physics step between phases.
  sf::Routine LoadLevel();
  /// Ends the level (won or lost); ignored while the level is not being played.
  void FinishGame(bool win);
  /// Resumes the level after a granted revive.
  void Revive();
  /// Level + 1, then WinLevel + 1 (two profile writes).
  void AddLatestLevel();
  /// The vertical field of view in degrees that shows `hFOVInDeg` degrees across a screen of
  /// width / height `aspectRatio` (a ratio that is not above 0 gives `hFOVInDeg`, with a warning).
  static float CalcVertivalFOV(float hFOVInDeg, float aspectRatio);
  /// The stage number for `level`: the level itself up to the last stage, a random one of 1..49
  /// above it.
  int ChooseStage(int level);
  /// The look (water and sky) index of `level`: 0..4, changing every 5 levels, repeating every 25.
  static int LookIndex(int level);
  /// The coins of the finish reward for `upgradeCoin`.
  static int FinishReward(int upgradeCoin) { return sf::AddSaturated(70, sf::MultiplySaturated(5, upgradeCoin)); }

  // --- per-level state ---
  /// The current stage's controller.
  squadfire::LevelController* LevelController() const;
  void SetLevelController(squadfire::LevelController* value);
  /// The squad leader's transform; the camera follows it.
  sf::Transform* Player() const { return player_.Get(); }
  void SetPlayer(sf::Transform* value) { player_ = value; }
  /// Coins earned in this level so far.
  int TempMoney() const { return tempMoney_; }
  void SetTempMoney(int value) { tempMoney_ = value; }
  /// Base defenders killed after the finish line.
  int TempKill() const { return tempKill_; }
  void SetTempKill(int value) { tempKill_ = value; }
  /// The level is being played.
  bool IsGameplay() const { return isGameplay_; }
  void SetIsGameplay(bool value) { isGameplay_ = value; }
  /// The one revive of this level has been used.
  bool IsRevive() const { return isRevive_; }
  void SetIsRevive(bool value) { isRevive_ = value; }

  // --- the profile (each setter writes the whole record and flushes) ---
  /// Sound effects on.
  bool Sound() { return Profile().sound; }
  void SetSound(bool value);
  /// Vibration on.
  bool Vibrate() { return Profile().vibrate; }
  void SetVibrate(bool value);
  /// Music on.
  bool BGM() { return Profile().BGM; }
  void SetBGM(bool value);
  /// The steering tutorial is still to be shown.
  bool Tutorial() { return Profile().tutorial; }
  void SetTutorial(bool value);
  /// The hat being worn.
  int SkinUsed() { return Profile().skinUsed; }
  void SetSkinUsed(int value);
  /// The colour being worn.
  int SkinUsedColor() { return Profile().skinUsedColor; }
  void SetSkinUsedColor(int value);
  /// Treasure hats granted so far.
  int TotalSkin() { return Profile().totalSkin; }
  void SetTotalSkin(int value);
  /// Colours bought beyond the first.
  int TotalSkinColor() { return Profile().totalSkinColor; }
  void SetTotalSkinColor(int value);
  /// The treasure-hat progress step.
  int TreasureSkin() { return Profile().treasureSkin; }
  void SetTreasureSkin(int value);
  /// The level to be played next.
  int Level() { return Profile().level; }
  void SetLevel(int value);
  /// Wins counted toward the next treasure hat.
  int WinLevel() { return Profile().winLevel; }
  void SetWinLevel(int value);
  /// Coins.
  int Money() { return Profile().money; }
  void SetMoney(int value);
  /// Level of the starting-soldiers upgrade.
  int UpgradeAlly() { return Profile().upgradeAlly; }
  void SetUpgradeAlly(int value);
  /// Level of the leader hit-point upgrade.
  int UpgradeHP() { return Profile().upgradeHP; }
  void SetUpgradeHP(int value);
  /// Level of the coin-income upgrade.
  int UpgradeCoin() { return Profile().upgradeCoin; }
  void SetUpgradeCoin(int value);

  /// Stores skinBought under "SaveSkinBought0".."5" (flushed with the next profile write).
  void SaveSkinBought();
  /// Reads the stored hat flags; a missing key leaves its element as it is.
  void LoadSkinBought();
  /// The same over colorBought and "SaveColorBought0".."5".
  void SaveColorBought();
  void LoadColorBought();

 private:
  /// One physics step, or one frame while the time scale is 0.
  sf::Routine StepBehindTheCover();
  const UserData& Profile();
  template <class V>
  void WriteProfile(const char* key, V UserData::*member, V value);
  void LoadProfile();
  sf::Routine _FinishGame(bool win);
  void PlaceReward(const sf::Vec3& basePosition);
  sf::Vec3 BasePosition() const;
  sf::Transform* LevelControllerTransform() const;

  UserData userData;
  bool profileLoaded_ = false;
  sf::Ref<sf::SceneObject> environment;
  sf::RoutineHandle IFinishGame;
  sf::Ref<squadfire::LevelController> levelController_;
  sf::Ref<sf::Transform> player_;
  int tempMoney_ = 0;
  int tempKill_ = 0;
  bool isGameplay_ = false;
  bool isRevive_ = false;
};

}  // namespace squadfire
