// Shared by the dialog tests: the real game, headless, on the real assets, in a temporary data
// folder, and a stored profile written before a start.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UILeave.h"
#include "game/screens/UISettings.h"
#include "game/services/AudioManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// From the menu, the settings button.
inline constexpr const char* kOpenSettings = "tap Canvas/MainMenu/Settings\nwait-state SETTINGS 2\n";
/// The switch objects of the settings dialog, by the asset's row names.
inline constexpr const char* kSoundSwitch = "Canvas/Settings/Panel/Sound/Switch";
inline constexpr const char* kVibrationSwitch = "Canvas/Settings/Panel/Vibration/Switch";

class DialogsTest : public ::testing::Test {
 protected:
  const std::filesystem::path& data() const { return data_.path(); }

  /// Stores a profile holding only these settings, as an earlier run would have left it.
  void StoreSettings(bool sound, bool vibrate) {
    sf::PrefsStore prefs(data_ / "prefs.json");
    prefs.SetString("_data", nlohmann::json{{"sound", sound}, {"vibrate", vibrate}}.dump());
    prefs.Flush();
  }

  /// Whether all three of the audio manager's sources are muted (false when one is missing).
  static bool AllSourcesMuted(bool muted) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return false;
    for (auto* source : {audio->audioSourceSFX.Get(), audio->audioSourceGun.Get(), audio->audioSourceBGM.Get()}) {
      if (!source || source->mute() != muted) return false;
    }
    return true;
  }

  /// The switch's toggle at `path`, or nullptr.
  static sf::Toggle* SwitchAt(HeadlessGame& game, const std::string& path) {
    sf::SceneObject* found = game.runtime().scene().Find(path);
    return found ? found->Get<sf::Toggle>() : nullptr;
  }
  /// The local x of the switch's knob (NaN when it is missing, which fails any comparison).
  static float KnobX(HeadlessGame& game, const std::string& path) {
    sf::SceneObject* found = game.runtime().scene().Find(path + "/Handle");
    return found ? found->transform().localPosition().x : std::nanf("");
  }
  /// The alpha of the switch's "on" background (NaN when it is missing).
  static float BackgroundAlpha(HeadlessGame& game, const std::string& path) {
    sf::SceneObject* found = game.runtime().scene().Find(path + "/BackgroundOn");
    sf::Image* image = found ? found->Get<sf::Image>() : nullptr;
    return image ? image->alpha() : std::nanf("");
  }

 private:
  TempFolder data_{"dialogs"};
};

}  // namespace squadfire::test
