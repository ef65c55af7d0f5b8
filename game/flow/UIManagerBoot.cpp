// The boot sequence of UIManager and its last step, the remote configuration read.
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Services.h"
#include "game/core/Const.h"
#include "game/core/PreLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/UILoading.h"
#include "game/flow/UIManager.h"
#include "game/flow/UITransition.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UILeave.h"
#include "game/screens/UILose.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIRevive.h"
#include "game/screens/UISettings.h"
#include "game/screens/UIShop.h"
#include "game/screens/UIWin.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
// A plain cover of the play scene's own, drawn on the first frames before the loading screen is
// built.
constexpr const char* kBootCover = "BootCover";
}  // namespace

namespace {

/// A whole number, optionally signed and surrounded by spaces; nothing for anything else.
std::optional<int> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
  return value;
}

}  // namespace

// `into` is a member of this manager, which owns the routine: it outlives every load.
sf::Routine UIManager::LoadScreen(const char* name, sf::Ref<sf::SceneObject>& into, bool active) {
  co_await PreLoader::Load(
      std::string(Const::UI_PATH) + name, [&into](sf::SceneObject* screen) { into = screen; }, canvas.Get(), active);
}

sf::Routine UIManager::_Init() {
  // Asked for first, so that the values are in by the last step.
  runtime().services().analytics().FetchAsync({});
  if (!canvas) sf::Log::Warning("UIManager has no canvas; the screens are created as scene roots");

  if (!loadingScreen) {
    co_await LoadScreen("Loading", loadingScreen, true);
  } else {
    loadingScreen->SetShown(true);
  }
  uiLoading = PreLoader::Get<UILoading>(loadingScreen);
  // The scene's own cover stood in for the loading screen until it was built.
  if (sf::SceneObject* cover = scene().Find(kBootCover)) cover->SetShown(false);
  auto bar = [this](float value) {
    if (uiLoading) uiLoading->AddLoadingBar(value);
  };
  bar(0.1f);
  co_await LoadScreen("MainMenu", mainMenu, false);
  // Drawn over what came before it; later screens are all hidden while it shows.
  if (loadingScreen) loadingScreen->transform().MoveToLast();
  co_await LoadScreen("Gameplay", gameplay, false);
  co_await LoadScreen("Tutorial", tutorial, false);
  bar(0.1f);
  co_await LoadScreen("Shop", shop, false);
  co_await LoadScreen("Settings", settings, false);
  co_await LoadScreen("Revive", revive, false);
  co_await LoadScreen("Win", win, false);
  co_await LoadScreen("Lose", lose, false);
  bar(0.1f);
  co_await LoadScreen("Leave", leave, false);
  co_await LoadScreen("Transition", transition, false);
  co_await LoadScreen("Raycast", raycast, false);

  bar(0.1f);
  uiMenu = PreLoader::Get<UIMenu>(mainMenu);
  uiGameplay = PreLoader::Get<UIGameplay>(gameplay);
  uiLeave = PreLoader::Get<UILeave>(leave);
  uiWin = PreLoader::Get<UIWin>(win);
  uiRevive = PreLoader::Get<UIRevive>(revive);
  uiLose = PreLoader::Get<UILose>(lose);
  bar(0.1f);
  uiShop = PreLoader::Get<UIShop>(shop);
  uiSettings = PreLoader::Get<UISettings>(settings);
  uiTransition = PreLoader::Get<UITransition>(transition);
  bar(0.1f);
  co_await sf::WaitPhysicsStep{};

  bar(0.3f);
  co_await sf::WaitPhysicsStep{};

  if (AudioManager* audio = AudioManager::Instance()) co_await audio->Preload();
  if (GameManager* gm = GameManager::Instance()) co_await gm->Preload();

  if (uiSettings) uiSettings->Init();
  if (uiShop) co_await uiShop->Init();

  bar(0.1f);
  co_await sf::WaitSeconds{1.0f};

  if (uiLoading) uiLoading->FadeAnimation();
  booted_ = true;
  UIState(UISTATE::MENU, 0.4f);
  // The music runs from the menu on, for the rest of the run; the sound setting mutes it with the
  // effects (the settings applied it to the music source above).
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(BGM::THEME);
  co_await sf::WaitSeconds{0.4f};

  ReadRemoteConfig(runtime().services().analytics());
}

void UIManager::ReadRemoteConfig(const sf::Analytics& analytics) {
  AdsManager* ads = AdsManager::Instance();
  const bool ready = analytics.IsReady();
  if (ready) {
    // Read as the remote side expects; nothing switches on it yet.
    (void)analytics.GetString("banner_on", "true");
    const std::string text = analytics.GetString("inter_playCount", "3");
    if (std::optional<int> count = ParseWholeNumber(text)) {
      if (ads) ads->playCount = *count;
    } else {
      sf::Log::Warning("remote configuration: inter_playCount \"" + text +
                       "\" is not a whole number; the interstitial pacing stays at " +
                       (ads ? std::to_string(ads->playCount) : std::string("its default")));
    }
  }
  runtime().trace().Write("remote_config_read", {{"inter_playCount", ads ? ads->playCount : 0}, {"ready", ready}});
}

}  // namespace squadfire
