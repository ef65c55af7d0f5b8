// UIManager: owns the game's screens. Before its first frame it runs the boot sequence: the loading
// screen, then the eleven other screens built from "Prefabs/UI/" under `canvas` one after another
// and hidden, the audio and session preloads, the settings and shop set-up, then the menu and,
// 0.4 s later, the remote configuration. Every later change of screen goes through UIState.
//
// The boot asks analytics for the remote configuration at its start, so that the values are in
// by the time its last step reads them.
//
// While a switch is pending the input blocker `raycast` is shown and the back key is ignored; the
// back key is also ignored until the boot has handed over to the menu (the dialogs it opens do not
// exist before). Requests are neither queued nor merged: each runs when its own delay ends.
// Trace: "state" {state} at each switch; "remote_config_read" {inter_playCount, ready} at the end
// of the boot. Main thread only.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/core/SingletonBehaviour.h"

namespace sf {
class Analytics;
}

namespace squadfire {

class UILoading;
class UIMenu;
class UIGameplay;
class UILeave;
class UIWin;
class UILose;
class UITransition;
class UISettings;
class UIRevive;
class UIShop;

class UIManager : public SingletonBehaviour<UIManager> {
 public:
  /// The user-interface root; every screen is created under it (designer).
  sf::Ref<sf::Transform> canvas;
  /// The loading screen; one placed by the designer is reused instead of loaded.
  sf::Ref<sf::SceneObject> loadingScreen;
  /// The screens the boot builds.
  sf::Ref<sf::SceneObject> mainMenu, gameplay, leave, win, lose, shop, settings;
  /// Full-screen input blocker, shown while a screen switch is pending.
  sf::Ref<sf::SceneObject> raycast;
  /// The transition screen (hidden between transitions) and the revive screen.
  sf::Ref<sf::SceneObject> transition, revive;
  /// The "Tutorial" screen; only SetActiveTutorial(true) shows it.
  sf::Ref<sf::SceneObject> tutorial;
  /// Designer value nothing reads.
  int CheatMoney = 0;
  /// The screens' components, picked out at boot (the loading screen's also from a placed one).
  sf::Ref<UILoading> uiLoading;
  sf::Ref<UIMenu> uiMenu;
  sf::Ref<UIGameplay> uiGameplay;
  sf::Ref<UILeave> uiLeave;
  sf::Ref<UIWin> uiWin;
  sf::Ref<UILose> uiLose;
  sf::Ref<UITransition> uiTransition;
  sf::Ref<UISettings> uiSettings;
  sf::Ref<UIRevive> uiRevive;
  /// Also used by the new skin screen.
  sf::Ref<UIShop> uiShop;
  /// The state last switched to; starts as MENU.
  UISTATE currState = UISTATE::MENU;
  /// Designer value nothing reads.
  bool canBuy = false;

  /// Switches to `state` after `duration` seconds of real time (0: on a later frame).
  void UIState(UISTATE state, float duration);
  /// Shows the transition screen and starts its retry-or-continue transition.
  void StartTransition(float delay, bool loadStage);
  /// Shows (true) or hides (false) the input blocker.
  void RaycastTarget(bool act);
  /// Shows the tutorial overlay when `act` is true; false does nothing.
  void SetActiveTutorial(bool act);
  /// Starts the boot sequence (what the first frame does by itself).
  void Init();
  /// Does nothing; kept for the screens that call it.
  void UpdateShopPrice();
  /// The boot's last step: with the configuration ready, "inter_playCount" (a whole number)
  /// becomes the ads' playCount; a malformed value is a warning and changes nothing.
  void ReadRemoteConfig(const sf::Analytics& analytics);
  /// Whether the boot has handed over to the menu.
  bool booted() const { return booted_; }

  /// Starts the boot sequence.
  void Started() override;
  /// Maps the back key to the leave dialog, its cancel and the settings' accept.
  void Frame() override;
  /// Prefab fields: canvas, loadingScreen, CheatMoney, canBuy.
  static void Describe(sf::ComponentType& t);

 private:
  sf::Routine _Init();
  sf::Routine LoadScreen(const char* name, sf::Ref<sf::SceneObject>& into, bool active);
  void Switch(UISTATE state);
  void BackKey();

  bool booted_ = false;
};

}  // namespace squadfire
