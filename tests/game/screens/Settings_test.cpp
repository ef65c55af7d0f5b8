// The settings dialog in the real game: the sound and vibration switches, what they store and
// silence, the stored settings applied at boot, and closing the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/game/screens/DialogsGame.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire::test {
namespace {

using SettingsTest = DialogsTest;

// Horizontal place of a knob at the on end of its slide. The off end is its mirror image, -22.6,
// so this one value serves both checks.
constexpr float kOnX = 22.6f;
// One frame in seconds at 60 frames a second, used as slack for an event that can only land on a
// frame.
constexpr double kFrame = 1.0 / 60;

// Two runs share one data folder. The inner block ends the first game before the second boots, so
// the second can know of the switch only from what was stored.
TEST_F(SettingsTest, SwitchingSoundOffMutesEverythingAtOnceAndIsRememberedAtTheNextStart) {
  {
    HeadlessGame game(data());
    ASSERT_TRUE(game.Play(std::string(kToMenu) + kOpenSettings));
    // Marked once the dialog is open, so the sounds of booting and opening do not count towards
    // the exact numbers below.
    const std::size_t tap = game.Mark();
    ASSERT_TRUE(game.Play(std::string("tap ") + kSoundSwitch + "\n"));
    // The tap answers before the sound goes, so it is still heard.
    const auto sounds = game.EventsSince(tap, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "Accept");
    EXPECT_EQ(sounds[0]["muted"], false);
    ASSERT_EQ(game.EventsSince(tap, "vibrate").size(), 1u);
    EXPECT_EQ(game.EventsSince(tap, "vibrate")[0]["ms"], 25);
    const auto stored = game.EventsSince(tap, "profile");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["key"], "sound");
    EXPECT_EQ(stored[0]["value"], false);
    EXPECT_TRUE(AllSourcesMuted(true)) << "effects, gunfight and music together";

    // Every sound from now on starts silent, the looping gunfight as much as a button's.
    const std::size_t after = game.Mark();
    AudioManager::Instance()->PlayGunFight(true);
    ASSERT_TRUE(game.Play("tap Canvas/Settings/Panel/Accept\nwait-state MENU 2\ntap Canvas/MainMenu/Shop\n"));
    AudioManager::Instance()->PlayGunFight(false);
    const auto later = game.EventsSince(after, "sound");
    // A lower bound leaves room for other clips, while still keeping the loop below from passing
    // on an empty list.
    ASSERT_GE(later.size(), 3u) << "gunfight, accept, shop";
    for (const auto& s : later) EXPECT_EQ(s["muted"], true) << s.dump();
  }

  HeadlessGame again(data());
  ASSERT_TRUE(again.Play(kToMenu));
  EXPECT_FALSE(GameManager::Instance()->Sound());
  EXPECT_TRUE(AllSourcesMuted(true)) << "the stored setting is applied at boot";
  const sf::Toggle* sound = SwitchAt(again, kSoundSwitch);
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->isOn());
  // Read before this run has opened the dialog or tapped anything, so the stored value alone must
  // have put the knob at -22.6 and cleared the background.
  EXPECT_NEAR(KnobX(again, kSoundSwitch), -kOnX, 1e-4);
  EXPECT_NEAR(BackgroundAlpha(again, kSoundSwitch), 0.0f, 1e-4);
  const std::size_t open = again.Mark();
  ASSERT_TRUE(again.Play(kOpenSettings));
  const auto sounds = again.EventsSince(open, "sound");
  // A muted sound is still traced, which lets the test tell a silenced click from one that was
  // never played.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["muted"], true);
}

// Runs through off, a stretch of menu use, and on again in a single game. The mark is renewed
// before each phase so that each count covers that phase alone.
TEST_F(SettingsTest, SwitchingVibrationOffStopsEveryVibrationUntilItIsSwitchedOnAgain) {
  HeadlessGame game(data());
  sf::Vibration& vibration = game.runtime().services().vibration();
  ASSERT_TRUE(game.Play(std::string(kToMenu) + kOpenSettings));
  std::size_t mark = game.Mark();
  ASSERT_TRUE(game.Play(std::string("tap ") + kVibrationSwitch + "\n"));
  EXPECT_EQ(game.EventsSince(mark, "vibrate").size(), 1u) << "the answer comes before the change";
  const auto stored = game.EventsSince(mark, "profile");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["key"], "vibrate");
  EXPECT_EQ(stored[0]["value"], false);
  EXPECT_FALSE(vibration.Enabled());

  // Accept, the back key's leave dialog and its cancel, and the menu's settings button all pulse
  // while vibration is on; now none does, though their sounds still play.
  mark = game.Mark();
  ASSERT_TRUE(
      game.Play("tap Canvas/Settings/Panel/Accept\nwait-state MENU 2\nback\nwait-state LEAVE 2\n"
                "back\nwait-state MENU 2\n" +
                std::string(kOpenSettings)));
  EXPECT_TRUE(game.EventsSince(mark, "vibrate").empty());
  // Proves that the steps above really reached their buttons. Without it, taps that missed would
  // also leave the vibration list empty and the test would pass for nothing.
  EXPECT_GE(game.EventsSince(mark, "sound").size(), 3u);

  mark = game.Mark();
  ASSERT_TRUE(game.Play(std::string("tap ") + kVibrationSwitch + "\n"));
  // The same order as when switching off, seen from the other side: the pulse is asked for while
  // vibration is still off, so it is lost.
  EXPECT_TRUE(game.EventsSince(mark, "vibrate").empty()) << "switching on gives no pulse";
  EXPECT_TRUE(vibration.Enabled());
  EXPECT_TRUE(GameManager::Instance()->Vibrate());
  ASSERT_TRUE(game.Play("tap Canvas/Settings/Panel/Accept\n"));
  // The mark was set before the switch was tapped, so this one pulse belongs to the accept button.
  EXPECT_EQ(game.EventsSince(mark, "vibrate").size(), 1u);
}

// One pair of settings to store before a boot. The test uses all four pairs, so a boot that mixed
// up the two switches would fail on the mixed ones.
struct StoredCase {
  bool sound;
  bool vibrate;
};

TEST_F(SettingsTest, StoredSettingsAreAppliedAtBootWithoutAnySoundOrPulse) {
  const StoredCase cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", vibration " + (c.vibrate ? "on" : "off"));
    // Has to come before the game is built, because the settings are read during its boot.
    StoreSettings(c.sound, c.vibrate);
    HeadlessGame game(data());
    ASSERT_TRUE(game.Play(kToMenu));
    // The one sound of a boot is the music starting, silent when the stored setting says so.
    const auto sounds = game.trace().Events("sound");
    // Exactly one also means that a switch moved to its stored place at boot makes no click.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "Theme");
    EXPECT_EQ(sounds[0]["loop"], true);
    EXPECT_EQ(sounds[0]["muted"], !c.sound);
    EXPECT_TRUE(game.trace().Events("vibrate").empty());
    EXPECT_TRUE(AllSourcesMuted(!c.sound));
    EXPECT_EQ(game.runtime().services().vibration().Enabled(), c.vibrate);
    // Only a switch that moved ran its handler, and only that handler stored its value again.
    int soundWrites = 0, vibrateWrites = 0;
    for (const auto& p : game.trace().Events("profile")) {
      // Each comparison adds 0 or 1. With sound stored off and vibration on, the counts end at 1
      // and 0: the switches start on, so only the sound switch has to move.
      soundWrites += p["key"] == "sound";
      vibrateWrites += p["key"] == "vibrate";
    }
    EXPECT_EQ(soundWrites, c.sound ? 0 : 1);
    EXPECT_EQ(vibrateWrites, c.vibrate ? 0 : 1);
    for (auto [path, on] : {std::pair{kSoundSwitch, c.sound}, std::pair{kVibrationSwitch, c.vibrate}}) {
      SCOPED_TRACE(path);
      const sf::Toggle* toggle = SwitchAt(game, path);
      ASSERT_NE(toggle, nullptr);
      EXPECT_EQ(toggle->isOn(), on);
      EXPECT_NEAR(KnobX(game, path), on ? kOnX : -kOnX, 1e-4);
      EXPECT_NEAR(BackgroundAlpha(game, path), on ? 1.0f : 0.0f, 1e-4);
    }
    // The first sound and pulse of the run follow the settings.
    ASSERT_TRUE(game.Play("back\nwait-state LEAVE 2\n"));
    // Counts from the start of the run, which works because the boot was just shown to leave no
    // pulse.
    EXPECT_EQ(game.trace().Events("vibrate").size(), c.vibrate ? 1u : 0u);
    std::filesystem::remove_all(data());
  }
}

// A way to close the dialog: the label shown on failure and the script line that does it.
struct CloseCase {
  const char* name;
  const char* step;
};

TEST_F(SettingsTest, AcceptAndTheBackKeyCloseTheDialogAndReturnToTheMenuHalfASecondLater) {
  const CloseCase cases[] = {{"accept button", "tap Canvas/Settings/Panel/Accept\n"}, {"back key", "back\n"}};
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame game(data());
    ASSERT_TRUE(game.Play(std::string(kToMenu) + kOpenSettings));
    const std::size_t mark = game.Mark();
    ASSERT_TRUE(game.Play(c.step));
    const auto pulses = game.EventsSince(mark, "vibrate");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["ms"], 25);
    const auto sounds = game.EventsSince(mark, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "Accept");
    // Each case builds its own game, so the manager is looked up again here and not kept from one
    // case to the next.
    UIManager* ui = UIManager::Instance();
    // These checks run before any waiting, in the middle of closing: the animation has begun, the
    // dialog is still shown and the blocker is up. The wait below would skip past this state.
    EXPECT_TRUE(ui->uiSettings->anim && ui->uiSettings->anim->IsInState("Close"));
    EXPECT_TRUE(ui->raycast->shownSelf()) << "input is blocked while the dialog closes";
    EXPECT_TRUE(ui->settings->shownSelf());
    ASSERT_TRUE(game.Play("wait-state MENU 2\n"));
    const auto menu = game.EventsSince(mark, "state");
    // A single state change since the mark means the dialog goes straight to the menu, with no
    // screen between.
    ASSERT_EQ(menu.size(), 1u);
    // Measured from the pulse, which marks the press, to the menu state. The slack is a frame plus
    // a millisecond, about 0.018, so roughly 0.482 to 0.518 seconds passes.
    EXPECT_NEAR(menu[0]["real"].get<double>() - pulses[0]["real"].get<double>(), 0.5, kFrame + 1e-3);
    EXPECT_FALSE(ui->settings->shownSelf());
    EXPECT_TRUE(ui->mainMenu->shownSelf());
    EXPECT_FALSE(ui->raycast->shownSelf());
    // Without this the second case would boot on the folder the first one used.
    std::filesystem::remove_all(data());
  }
}

TEST_F(SettingsTest, EachSwitchSlidesItsKnobAndFadesItsBackgroundOverAThirdOfASecondBothWays) {
  HeadlessGame game(data());
  ASSERT_TRUE(game.Play(std::string(kToMenu) + kOpenSettings));
  for (const char* path : {kSoundSwitch, kVibrationSwitch}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(game.Play(std::string("tap ") + path + "\n"));
    EXPECT_GT(KnobX(game, path), -kOnX) << "the knob slides, it does not jump";
    // Slightly longer than the third of a second the slide takes, so the knob is at rest when it
    // is read.
    ASSERT_TRUE(game.Play("wait 0.35\n"));
    EXPECT_NEAR(KnobX(game, path), -kOnX, 1e-4);
    EXPECT_NEAR(BackgroundAlpha(game, path), 0.0f, 1e-4);
    ASSERT_TRUE(game.Play(std::string("tap ") + path + "\nwait 0.35\n"));
    EXPECT_NEAR(KnobX(game, path), kOnX, 1e-4);
    EXPECT_NEAR(BackgroundAlpha(game, path), 1.0f, 1e-4);
    EXPECT_TRUE(SwitchAt(game, path)->isOn());
  }
  // Each switch was tapped twice, so both settings must be back where they started.
  EXPECT_TRUE(GameManager::Instance()->Sound());
  EXPECT_TRUE(GameManager::Instance()->Vibrate());
  EXPECT_TRUE(AllSourcesMuted(false));
}

// A designer's settings dialog that lost its switches: a warning names what is missing, the game
// still boots to the menu, and the dialog still opens and closes.
TEST_F(SettingsTest, ADialogWithoutItsSwitchesIsReportedAndStillOpensAndCloses) {
  // The prefab is edited in a copy, which leaves the real assets alone for other tests. It is
  // declared outside the blocks so that it outlives the game reading from it.
  const AssetCopy assets;
  {
    const auto file = assets.path() / "Prefabs/UI/Settings.prefab";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed by hand because the same file is opened for writing further down.
    in.close();
    // The generated file starts with a comment line the loader skips.
    auto prefab = nlohmann::json::parse(text.substr(text.find('\n') + 1));
    for (auto& component : prefab["components"]) {
      // The type check comes first because looking up a key in a text or number entry throws.
      // Erasing this one field takes away both switches.
      if (component.is_object() && component["type"] == "UISettings") component["fields"].erase("toggleData");
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game loads it.
    std::ofstream(file) << prefab.dump(2);
  }
  // Sound is stored off so that the boot has a setting to apply to a switch that is gone.
  StoreSettings(false, true);
  // Must exist before the game is built to catch warnings given during the boot.
  LogRecorder log;
  {
    HeadlessGame game(data(), assets);
    ASSERT_TRUE(
        game.Play(std::string(kToMenu) + kOpenSettings + "tap Canvas/Settings/Panel/Accept\nwait-state MENU 2\n"));
  }
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "switch 0 of the settings dialog is missing"));
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "switch 1 of the settings dialog is missing"));
}

}  // namespace
}  // namespace squadfire::test
