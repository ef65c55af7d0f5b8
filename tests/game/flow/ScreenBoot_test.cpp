// The boot sequence: the screens built in order under the canvas while the bar fills, the
// preloads, the hand-over to the menu and the remote configuration read after it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/platform/Services.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/UILoading.h"
#include "game/services/AdsManager.h"
#include "tests/game/flow/ScreenFlowFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using BootTest = ScreenFlowTest;

// Lists direct children only, in sibling order, so comparing the result checks the order as well
// as the names.
std::vector<std::string> ChildNames(const sf::Transform& parent) {
  std::vector<std::string> out;
  for (const sf::Transform* child : parent.children()) out.push_back(child->object().name());
  return out;
}

// Samples the boot after each frame and compares the whole path, not just the end. Every count
// from 1 to 12 has to appear, which proves that no two screens are built in the same frame.
TEST_F(BootTest, BuildsTheScreensOneAfterAnotherWhileTheBarFillsToOne) {
  WriteScreens();
  WriteStage();
  MakeScene();
  // (screens under the canvas, bar total in tenths) at the end of each frame, repeats dropped.
  std::vector<std::pair<int, int>> seen;
  ASSERT_TRUE(RunUntil([&] {
    // The loading screen is itself built by the boot, so there is no bar to read until it exists.
    if (ui().uiLoading) {
      // Rounding is needed because the float total may sit just under a tenth: 0.3 held as 0.29999
      // would be cut to 2 instead of giving 3.
      std::pair<int, int> now{canvas().childCount(), static_cast<int>(std::lround(ui().uiLoading->currValue * 10))};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    // The remote configuration read is the last step of the boot, so its event serves as the end
    // signal here and in the fixture's Boot().
    return !trace().Events("remote_config_read").empty();
  }));
  // The bar moves to 0.2 with the fourth screen and 0.3 with the ninth. The twelfth arrives in the
  // same frame as the jump to 0.6, so {12, 3} must not appear.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {3, 1},  {4, 2},  {5, 2},  {6, 2},  {7, 2},
                                                     {8, 2}, {9, 3}, {10, 3}, {11, 3}, {12, 6}, {12, 9}, {12, 10}};
  EXPECT_EQ(seen, expected);
  EXPECT_NEAR(ui().uiLoading->currValue, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ui().uiLoading->loadingBar->value(), 1.0f);
  // The loading screen went to the end after the menu; everything later was appended after it.
  EXPECT_EQ(ChildNames(canvas()),
            (std::vector<std::string>{"MainMenu", "Loading", "Gameplay", "Tutorial", "Shop", "Settings", "Revive",
                                      "Win", "Lose", "Leave", "Transition", "Raycast"}));
}

TEST_F(BootTest, EndsInTheMenuWithOnlyTheMenuShownAndEveryScreenComponentPicked) {
  UIManager& ui = Boot();
  EXPECT_EQ(States(), std::vector<std::string>{"MENU"});
  EXPECT_EQ(ui.currState, UISTATE::MENU);
  EXPECT_TRUE(ui.booted());
  // This covers the loading screen as well: it must be hidden again once the menu takes over.
  for (const sf::Transform* child : canvas().children()) {
    EXPECT_EQ(child->object().shownSelf(), child->object().name() == "MainMenu") << child->object().name();
  }
  EXPECT_TRUE(ui.uiLoading && ui.uiMenu && ui.uiGameplay && ui.uiLeave && ui.uiWin && ui.uiLose && ui.uiTransition &&
              ui.uiSettings && ui.uiRevive && ui.uiShop);
  // The tutorial and the raycast blocker are held as plain objects, not as screen components, so
  // they are checked by name.
  EXPECT_EQ(ui.tutorial->name(), "Tutorial");
  EXPECT_EQ(ui.raycast->name(), "Raycast");
}

// The order is read from the positions of messages in the log, so rewording one of those messages
// breaks this test.
TEST_F(BootTest, RunsTheAudioAndSessionPreloadsThenTheSettingsAndShopBeforeTheMenu) {
  LogRecorder log;
  Boot();
  // The audio manager's clips are not in the fixture folder, so each of its loads warns.
  const int audio = log.IndexOf("This Path: Audio/SFX/");
  const int stage = log.IndexOf("Prefabs/Stages/Stage1");  // the session logs the stage it builds
  const int settings = log.IndexOf("UISettings.Init");
  const int shop = log.IndexOf("UIShop.Init");
  const int menu = log.IndexOf("UIMenu.EnableUI");
  // One presence check is enough: once the audio index is at least 0, each later index has to be
  // larger still, so a negative one fails the chain.
  ASSERT_GE(audio, 0);
  EXPECT_LT(audio, stage);
  EXPECT_LT(stage, settings);
  EXPECT_LT(settings, shop);
  EXPECT_LT(shop, menu);
  EXPECT_EQ(trace().Events("level_loaded").size(), 1u);
}

TEST_F(BootTest, ReadsTheRemoteConfiguration04SecondsAfterAskingForTheMenu) {
  WriteData("remote_config.json", R"({"inter_playCount": "5", "banner_on": "false"})");
  WriteScreens();
  WriteStage();
  MakeScene();
  // Zero means the Close state has not been seen yet; the test keeps only the first frame that
  // shows it.
  std::uint64_t closeFrame = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (!closeFrame && ui().uiLoading && ui().uiLoading->anim && ui().uiLoading->anim->IsInState("Close")) {
      closeFrame = runtime().clock().frame();
      // The file already says 5, but the count must still be 3 here, which shows that the remote
      // value is not applied early.
      EXPECT_EQ(AdsManager::Instance()->playCount, 3);
    }
    return !trace().Events("remote_config_read").empty();
  }));
  ASSERT_NE(closeFrame, 0u);
  const auto read = trace().Events("remote_config_read").front();
  const auto menu = trace().Events("state").front();
  // 0.4 s is 24 headless frames; one frame of slack for rounding of the clocks.
  EXPECT_NEAR(static_cast<double>(read["frame"].get<std::uint64_t>() - closeFrame), 24.0, 1.0);
  EXPECT_NEAR(static_cast<double>(menu["frame"].get<std::uint64_t>() - closeFrame), 24.0, 1.0);
  EXPECT_EQ(read["inter_playCount"], 5);
  EXPECT_EQ(read["ready"], true);
  EXPECT_EQ(AdsManager::Instance()->playCount, 5);
}

/// Remote values held in memory, ready or not, recording what was asked for.
struct FakeAnalytics : sf::Analytics {
  bool ready = true;
  // The transparent comparator lets find() take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> values;
  // Mutable because GetString is const in the interface but has to record each key.
  mutable std::vector<std::string> asked;
  void Initialize() override {}
  void ProgressionEvent(sf::ProgressionStatus, std::string_view) override {}
  void FetchAsync(FetchCallback) override {}
  bool IsReady() const override { return ready; }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    asked.emplace_back(key);
    auto it = values.find(key);
    return it == values.end() ? std::string(fallback) : it->second;
  }
};

// A value that cannot be used leaves the 7 alone and warns, whereas a missing key gives 3, the
// fallback passed with the request. "2.5" and "5x" show that a number at the front is not enough.
TEST_F(BootTest, TheRemotePlayCountIsTakenOnlyWhenReadyAndAWholeNumber) {
  struct Case {
    const char* name;
    bool ready;
    std::optional<std::string> value;  // none: the key is missing
    int expected;                      // playCount starts at 7
    bool warns;
  };
  const std::vector<Case> cases = {
      {"not ready", false, "9", 7, false},       {"whole number", true, "5", 5, false},
      {"spaces around", true, " 4 ", 4, false},  {"missing key gives the default", true, std::nullopt, 3, false},
      {"word", true, "five", 7, true},           {"fraction", true, "2.5", 7, true},
      {"trailing letters", true, "5x", 7, true}, {"empty", true, "", 7, true},
      {"too big", true, "99999999999", 7, true},
  };
  MakeScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogRecorder log;
    FakeAnalytics analytics;
    analytics.ready = c.ready;
    if (c.value) analytics.values["inter_playCount"] = *c.value;
    // The ads manager outlives each pass, so the count is put back before every case.
    AdsManager::Instance()->playCount = 7;
    ui().ReadRemoteConfig(analytics);
    EXPECT_EQ(AdsManager::Instance()->playCount, c.expected);
    EXPECT_EQ(log.HasProblem({"inter_playCount", "not a whole number"}), c.warns);
    // While the service is not ready no key may be requested at all; otherwise the banner setting
    // is asked for before the play count.
    const std::vector<std::string> asked =
        c.ready ? std::vector<std::string>{"banner_on", "inter_playCount"} : std::vector<std::string>{};
    EXPECT_EQ(analytics.asked, asked);
    // The event is recorded even when nothing was read, and carries the count then in force.
    EXPECT_EQ(trace().Events("remote_config_read").back()["inter_playCount"], c.expected);
  }
}

TEST_F(BootTest, ADesignerPlacedLoadingScreenIsShownAndUsedAndNoLoadingAssetIsLoaded) {
  LogRecorder log;
  // The Loading asset is left out on purpose, so an attempt to load it would show up as a logged
  // problem.
  WriteScreens(false, {"Loading"});
  WriteStage();
  MakeScene();
  sf::SceneObject& placed = scene().CreateObject("Placed Loading", &canvas());
  auto* loading = placed.Attach<UILoading>();
  // There is no prefab to fill in these references, so the test sets them by hand. It attaches no
  // Animator, so the boot must also finish without a Close animation.
  loading->loading = scene().CreateObject("Text", &placed.transform()).Attach<sf::Text>();
  loading->loadingBar = scene().CreateObject("Bar", &placed.transform()).Attach<sf::Slider>();
  // Hidden beforehand so that the check after one frame proves the boot is what shows it.
  placed.SetShown(false);
  ui().loadingScreen = &placed;
  runtime().RunFrame();
  EXPECT_TRUE(placed.shownSelf());
  ASSERT_TRUE(RunUntil([&] { return !trace().Events("remote_config_read").empty(); }));
  EXPECT_EQ(ui().uiLoading.Get(), loading);
  EXPECT_NEAR(loading->currValue, 1.0f, 1e-5f);
  EXPECT_FALSE(placed.shownSelf());
  EXPECT_EQ(canvas().Find("Loading"), nullptr);
  EXPECT_FALSE(log.HasProblem({"Prefabs/UI/Loading"}));
  // Eleven built screens and the placed one.
  EXPECT_EQ(canvas().childCount(), 12);
}

TEST_F(BootTest, TheBackKeyDoesNothingUntilTheBootHandsOverToTheMenu) {
  WriteScreens();
  WriteStage();
  MakeScene();
  sf::ScriptedInputSource& script = runtime().input().UseScript();
  // Screens appear one per frame, so after five frames the boot is still building them when the
  // first press arrives.
  runtime().RunFrames(5);
  script.Back().Then(40).Back();
  ASSERT_TRUE(RunUntil([&] { return !trace().Events("remote_config_read").empty(); }));
  EXPECT_EQ(States(), std::vector<std::string>{"MENU"});
  EXPECT_TRUE(runtime().services().localVibration().pulses().empty());
}

}  // namespace
}  // namespace squadfire::test
