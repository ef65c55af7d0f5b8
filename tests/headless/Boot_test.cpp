// The real game, headless, from its first scene to the main menu; its profile on disk; leaving a
// level through the transition; and the bad inputs a player's device may hold.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/flow/UITransition.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

struct Boot : ::testing::Test {
  const test::TempFolder dataFolder{"boot"};
  // Refers into dataFolder, so it must stay declared after it: members are initialised in
  // declaration order.
  const std::filesystem::path& data = dataFolder.path();

  // Parses with exceptions off, so a missing or broken file gives a discarded value instead of a
  // throw. Check is_object() before indexing the result.
  nlohmann::json PrefsFile() {
    std::ifstream in(data / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
};

std::vector<double> Times(const sf::Trace& trace, const std::string& event, const char* clock = "real") {
  std::vector<double> out;
  for (auto& l : trace.Events(event)) out.push_back(l[clock].get<double>());
  return out;
}

TEST_F(Boot, TheGameBootsThroughTheLoadingScreenToTheMenu) {
  test::LogRecorder log;
  HeadlessGame game(data);
  ASSERT_TRUE(game.Play("wait-state MENU 20\nexpect-state MENU\nexpect-event level_loaded level=1 stage=1 look=0\n"));
  const auto states = game.trace().Events("state");
  ASSERT_EQ(states.size(), 1u) << "the menu is the first state switched to";
  // The remote configuration is read at the end of boot, 0.4 s after the switch to the menu was asked.
  ASSERT_TRUE(game.Play("wait-real 1\nexpect-event remote_config_read inter_playCount=3\n"));
  const double menu = states[0]["real"].get<double>();
  // at(0) throws when the event is absent, which fails the test instead of reading past an empty
  // vector.
  const double remote = Times(game.trace(), "remote_config_read").at(0);
  // Two frames at 60 a second allow about 0.033 s either way: a menu at 3.000 accepts a read from
  // 2.967 to 3.033.
  EXPECT_NEAR(remote, menu, 2.0 / 60) << "both 0.4 s after the loading screen starts closing";
  // Only errors fail the boot; warnings are let through.
  for (const auto& line : log.lines()) EXPECT_NE(line.level, sf::LogLevel::Error) << line.text;
  // Only the menu is shown.
  sf::Scene& scene = game.runtime().scene();
  auto* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->mainMenu && ui->mainMenu->shown());
  // The list holds addresses so that the loop looks at the manager's own references. Each is
  // asserted to be set before it is followed.
  for (sf::Ref<sf::SceneObject>* hidden : {&ui->loadingScreen, &ui->gameplay, &ui->win, &ui->lose, &ui->raycast}) {
    ASSERT_TRUE(*hidden);
    EXPECT_FALSE((*hidden)->shown()) << (*hidden)->name();
  }
  (void)scene;
}

TEST_F(Boot, TheProfileIsCreatedStoredAndReloaded) {
  {
    // The inner scope ends this game before its file is read and before a second game starts over
    // the same folder.
    HeadlessGame game(data);
    ASSERT_TRUE(game.Play("wait-state MENU 20\n"));
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json")) << "nothing is stored before a change";
    GameManager::Instance()->SetMoney(250);
    // The flag is written straight into the array, so it needs the explicit save on the next line;
    // money and level go through their setters.
    GameManager::Instance()->skinBought[3] = true;
    GameManager::Instance()->SaveSkinBought();
    GameManager::Instance()->SetLevel(4);
  }
  const nlohmann::json file = PrefsFile();
  ASSERT_TRUE(file.is_object());
  // The profile is JSON text held as a string inside the JSON file, hence the second parse.
  // ordered_json keeps the keys in stored order, where plain json would sort them and the
  // comparison of names below would fail.
  const auto record = nlohmann::ordered_json::parse(file["string"]["_data"].get<std::string>());
  std::vector<std::string> names;
  for (auto& [k, v] : record.items()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"sound", "vibrate", "BGM", "tutorial", "skinUsed", "skinUsedColor",
                                             "totalSkin", "totalSkinColor", "treasureSkin", "level", "winLevel",
                                             "money", "upgradeAlly", "upgradeHP", "upgradeCoin"}));
  EXPECT_EQ(record["money"], 250);
  // Flag 0 is set in a new profile and flag 3 was set above, so those two read 1 and the other
  // four must be present as 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(file["int"]["SaveSkinBought" + std::to_string(i)], (i == 0 || i == 3) ? 1 : 0);

  HeadlessGame again(data);
  ASSERT_TRUE(again.Play("wait-state MENU 20\nexpect-event level_loaded level=4 stage=4\n"));
  EXPECT_EQ(GameManager::Instance()->Money(), 250);
  EXPECT_TRUE(GameManager::Instance()->skinBought[3]);
}

TEST_F(Boot, LeavingALevelRebuildsItBehindTheCoverAndReturnsToTheMenuAlsoAtTimeScaleZero) {
  HeadlessGame game(data);
  ASSERT_TRUE(game.Play("wait-state MENU 20\nwait-real 1\n"));
  // Counted before leaving, so that the load and the state change of the boot itself are not taken
  // for those of the transition.
  const std::size_t loads = game.trace().Events("level_loaded").size();
  const std::size_t states = game.trace().Events("state").size();
  // Game time stands still from here, so the transition can finish only if it runs on real time,
  // which is also what the script waits for.
  game.runtime().clock().SetTimeScale(0);
  UIManager::Instance()->StartTransition(0, false);
  ASSERT_TRUE(game.Play("wait-real 2\nexpect-state MENU\n"));
  EXPECT_EQ(game.trace().Events("level_loaded").size(), loads + 1);
  EXPECT_EQ(game.trace().Events("state").size(), states + 1);
  EXPECT_FALSE(GameManager::Instance()->IsGameplay());
  EXPECT_FALSE(UIManager::Instance()->transition->shown()) << "the cover opened and switched off";
}

TEST_F(Boot, WhileTheLevelIsRebuiltNothingOfTheScreenShowsThroughTheTransition) {
  HeadlessGame game(data);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  const std::size_t loads = game.trace().Events("level_loaded").size();
  sf::Scene& scene = game.runtime().scene();
  // Both pointers are read on every frame across the rebuild, which relies on the transition's
  // objects outliving the level that is replaced.
  sf::SceneObject* cover = scene.Find("Canvas/Transition/Cover");
  sf::SceneObject* background = scene.Find("Canvas/Transition/Background");
  ASSERT_TRUE(cover && background);
  ASSERT_TRUE(game.Play("tap Canvas/Gameplay/Home\n"));
  // From the frame the old level goes until the iris opens again, the hole is filled; the cover is
  // gone again once the iris is open.
  bool rebuiltBehindCover = false, coverAtOpen = true;
  // Ends when the transition switches itself off. The cap of 600 frames keeps a stuck one from
  // hanging the test, and the last check then reports it.
  for (int frame = 0; frame < 600 && UIManager::Instance()->transition->shown(); ++frame) {
    game.runtime().RunFrame();
    // The background's scale tells how far the iris is open; the small margin absorbs float
    // rounding.
    const bool closed = background->transform().localScale().x <= UITransition::kClosedScale + 1e-3f;
    // Judged on the first frame whose load count exceeds the earlier one. Once it has passed it is
    // not judged again, so the iris may open afterwards without failing it.
    if (game.trace().Events("level_loaded").size() > loads && !rebuiltBehindCover) {
      rebuiltBehindCover = cover->shown() && closed;
      EXPECT_TRUE(rebuiltBehindCover) << "the level was rebuilt with the hole open";
    }
    // Holds for every closed frame, those before the rebuild as well as those after it.
    if (closed) {
      EXPECT_TRUE(cover->shown()) << "the closed iris's hole is filled";
    }
    // Each fully open frame overwrites the value, so the last one counts. It starts as true, so an
    // iris that never opens fails the check after the loop.
    if (background->transform().localScale().x >= UITransition::kOpenScale - 1e-3f) coverAtOpen = cover->shownSelf();
  }
  EXPECT_TRUE(rebuiltBehindCover);
  EXPECT_FALSE(coverAtOpen);
  EXPECT_FALSE(UIManager::Instance()->transition->shown());
}

TEST_F(Boot, ACorruptPrefsFileIsKeptAsideReportedAndTheGamePlays) {
  std::filesystem::create_directories(data);
  { std::ofstream(data / "prefs.json") << "{\"version\":1,\"string\":{\"_data\":\"{\\\"money\\\":9"; }
  // Made before the game, so that messages logged while the game is being built are caught too.
  test::LogRecorder log;
  HeadlessGame game(data);
  ASSERT_TRUE(game.Play("wait-state MENU 20\n"));
  EXPECT_TRUE(log.Contains(sf::LogLevel::Error, "prefs"));
  bool keptAside = false;
  for (auto& entry : std::filesystem::directory_iterator(data)) {
    // rfind with position 0 is a prefix test: any ending after "corrupt" matches, while plain
    // "prefs.json" does not.
    keptAside |= entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0;
  }
  EXPECT_TRUE(keptAside) << "the unreadable file is kept, not overwritten";
  // The cut-off text held money 9, so 100 shows that nothing was salvaged from it.
  EXPECT_EQ(GameManager::Instance()->Money(), 100) << "a new profile";
}

TEST_F(Boot, ACorruptProfileRecordIsReportedAndNotLost) {
  {
    // Here the prefs file itself is valid and only the profile text inside it is cut short, so the
    // store loads and the fault appears when the record is parsed.
    sf::PrefsStore prefs(data / "prefs.json");
    prefs.SetString("_data", "{\"money\": 9");
    prefs.Flush();
  }
  test::LogRecorder log;
  HeadlessGame game(data);
  ASSERT_TRUE(game.Play("wait-state MENU 20\n"));
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "_data"));
  // Changing the money makes the game store a profile again, which is when the unreadable text
  // could be lost; it must still be found under its own key.
  GameManager::Instance()->SetMoney(120);
  EXPECT_EQ(game.runtime().prefs().GetString("_data_corrupt"), "{\"money\": 9");
}

TEST_F(Boot, AMissingScreenAssetIsReportedAndTheGameStillReachesTheMenu) {
  const test::AssetCopy assets;
  // Removes the file from the test's own copy of the assets. remove() only returns false if the
  // path does not exist, so after a rename it is the warning check below that would fail.
  std::filesystem::remove(assets.path() / "Prefabs/UI/Settings.prefab");
  test::LogRecorder log;
  {
    HeadlessGame game(data, assets);
    ASSERT_TRUE(game.Play("wait-state MENU 20\nexpect-state MENU\n"));
  }
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "Prefabs/UI/Settings"));
}

TEST_F(Boot, AMalformedRemoteValueIsReportedAndKeepsTheDefault) {
  std::filesystem::create_directories(data);
  { std::ofstream(data / "remote_config.json") << R"({"inter_playCount": "three", "banner_on": "true"})"; }
  test::LogRecorder log;
  HeadlessGame game(data);
  // The 3 is the default, as in a boot without a remote file, and is not read from the word
  // "three". The extra second is needed because the values are read after the menu appears.
  ASSERT_TRUE(game.Play("wait-state MENU 20\nwait-real 1\nexpect-event remote_config_read inter_playCount=3\n"));
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "inter_playCount"));
}

TEST_F(Boot, ARemoteValueSetsTheInterstitialPacing) {
  std::filesystem::create_directories(data);
  { std::ofstream(data / "remote_config.json") << R"({"inter_playCount": "5"})"; }
  HeadlessGame game(data);
  // The file gives the number as text, "5", and it must arrive as 5. Being different from the
  // default 3, it proves that the file was used.
  ASSERT_TRUE(game.Play("wait-state MENU 20\nwait-real 1\nexpect-event remote_config_read inter_playCount=5\n"));
}

}  // namespace
}  // namespace squadfire
