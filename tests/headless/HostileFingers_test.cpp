// Every stage, driven by fingers no level designer would plan for, still ends, and the squad stays
// on the road. Each finger of the table plays all fifty stages (a sanitized build: every third)
// on a new profile at that level, on a 540×960 screen: the finger goes down once play has begun
// and moves as the table says, frame by frame. A run passes when the screen reaches WIN, REVIVE or
// LOSE within the level's length (the road from the squad to the base at the running speed, twice
// over, plus time for the fights and the finish), and no squad body stood off the road's surface
// at any frame before that. Each finger prints how many of its stages went wrong and how much of
// its bound its longest run took.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Const.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UserData.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Road.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

constexpr float kScreenWidth = 540;
constexpr float kScreenHeight = 960;
// Where the finger goes down and moves: low on the screen, clear of the HUD's buttons.
constexpr float kFingerY = kScreenHeight * 0.3f;
// Seconds a level may take beyond twice its road: the fights, the base and the finish routine.
constexpr float kLevelMargin = 60;

// A sanitized build plays about ten times slower: there each finger plays every third stage, its
// own third, so each stage still meets two or three of the fingers.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStageSampling = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStageSampling = 3;
#else
constexpr int kStageSampling = 1;
#endif
#else
constexpr int kStageSampling = 1;
#endif

/// Where the finger is `frame` frames after play began, in screen pixels from the left; none
/// while it is lifted.
using FingerPath = std::function<std::optional<float>(int frame)>;

struct Finger {
  const char* name;
  FingerPath at;
};

// Back and forth between the screen's edges, `frames` frames a sweep; the finger never lifts.
FingerPath ZigZag(int frames) {
  return [frames](int frame) -> std::optional<float> {
    const int phase = frame % (2 * frames);
    const float t = static_cast<float>(phase < frames ? phase : 2 * frames - phase) / static_cast<float>(frames);
    return t * kScreenWidth;
  };
}

// From one edge to the other in half a second, lifted for a frame, and again, always one way.
FingerPath Flicks(bool right) {
  return [right](int frame) -> std::optional<float> {
    constexpr int kSweep = 30;
    const int phase = frame % (kSweep + 1);
    if (phase == kSweep) return std::nullopt;
    const float t = static_cast<float>(phase) / static_cast<float>(kSweep - 1);
    return (right ? t : 1 - t) * kScreenWidth;
  };
}

// A swipe across most of the screen in one second, then held where it ended for good.
FingerPath SwipeAndHold(bool right) {
  return [right](int frame) -> std::optional<float> {
    const float t = std::min(static_cast<float>(frame) / 60.0f, 1.0f);
    const float from = 20, to = kScreenWidth - 20;
    return right ? from + (to - from) * t : to - (to - from) * t;
  };
}

const Finger kFingers[] = {
    {"SwipeRightAndHold", SwipeAndHold(true)},
    {"SwipeLeftAndHold", SwipeAndHold(false)},
    {"ZigZagEdgeToEdgeInHalfASecond", ZigZag(30)},
    {"ZigZagEdgeToEdgeInFiveFrames", ZigZag(5)},
    {"FlicksToTheRight", Flicks(true)},
    {"FlicksToTheLeft", Flicks(false)},
    {"WeaveAcrossTheScreenEveryFourSeconds",
     [](int frame) -> std::optional<float> {
       return kScreenWidth * 0.5f * (1 + std::sin(static_cast<float>(frame) / 240.0f * 6.2831853f));
     }},
};

/// How one stage went under one finger.
struct StageRun {
  /// What kept the level from being played at all (empty: it was played).
  std::string unplayable;
  /// The screen reached WIN, REVIVE or LOSE within `frameLimit` frames.
  bool ended = false;
  int frames = 0;
  int frameLimit = 0;
  /// Where a squad body first stood off the road (empty: none did).
  std::string offRoad;
  /// The furthest any squad body stood from the centre line.
  float widest = 0;
};

StageRun PlayStage(const Finger& finger, int stage) {
  StageRun run;
  const test::TempFolder data{"hostile"};
  {
    UserData profile;
    profile.level = stage;
    profile.tutorial = false;
    sf::PrefsStore prefs(data / "prefs.json");
    profile.Save(prefs);
  }
  HeadlessGame game(data.path(), test::SourceAssets(), 1,
                    {{"screen.width", std::to_string(static_cast<int>(kScreenWidth))},
                     {"screen.height", std::to_string(static_cast<int>(kScreenHeight))}});
  if (!game.Play("wait-state MENU 20\ntap Canvas/MainMenu/Play\n")) {
    run.unplayable = "the menu's PLAY could not be pressed";
    return run;
  }
  sf::Runtime& runtime = game.runtime();
  GameManager* manager = GameManager::Instance();
  for (int i = 0; i < 600 && !(manager && manager->IsGameplay()); ++i) runtime.RunFrame();
  LevelController* level = manager ? manager->LevelController() : nullptr;
  if (!level || !manager->IsGameplay() || !level->playerControl || !level->baseTower) {
    run.unplayable = "play did not begin";
    return run;
  }
  // The level's length: the road from the squad to the base, twice over at the running speed.
  const float toBase = level->baseTower->transform().position().z;
  run.frameLimit = static_cast<int>((2 * toBase / static_cast<float>(manager->baseSpeed) + kLevelMargin) * 60);

  sf::ScriptedInputSource& script = runtime.input().UseScript();
  constexpr float kRoadHalfWidth = static_cast<float>(Road::kWidth / 2);
  std::size_t read = runtime.trace().written();
  bool down = false;
  for (; run.frames < run.frameLimit && !run.ended; ++run.frames) {
    const std::optional<float> x = finger.at(run.frames);
    if (x && !down) script.PointerDown(*x, kFingerY);
    if (x && down) script.PointerMove(*x, kFingerY);
    if (!x && down) script.PointerUp();
    down = x.has_value();
    runtime.RunFrame();

    if (PlayerControl* squad = level->playerControl.Get()) {
      for (const auto& body : squad->rb) {
        if (!body) continue;
        const float bodyX = body->transform().position().x;
        run.widest = std::max(run.widest, std::abs(bodyX));
        if (run.offRoad.empty() && !(std::abs(bodyX) <= kRoadHalfWidth)) {
          run.offRoad = "x " + std::to_string(bodyX) + " at frame " + std::to_string(run.frames);
        }
      }
    }
    const auto& lines = runtime.trace().lines();
    for (std::size_t i = lines.size() - (runtime.trace().written() - read); i < lines.size(); ++i) {
      if (lines[i]["event"] != "state") continue;
      const std::string state = lines[i]["state"];
      run.ended = run.ended || state == "WIN" || state == "REVIVE" || state == "LOSE";
    }
    read = runtime.trace().written();
  }
  return run;
}

// Which of the stages a sanitized build plays with `finger`: those whose number leaves this
// remainder.
int SamplingThird(const Finger& finger) {
  for (int i = 0; i < static_cast<int>(std::size(kFingers)); ++i) {
    if (std::string_view(kFingers[i].name) == finger.name) return i % kStageSampling;
  }
  return 0;
}

void PrintTo(const Finger& finger, std::ostream* out) { *out << finger.name; }

struct HostileFingers : ::testing::TestWithParam<Finger> {};

TEST_P(HostileFingers, EveryStageEndsWithTheSquadOnTheRoad) {
  const Finger& finger = GetParam();
  int played = 0, unended = 0, offRoad = 0;
  double mostOfLimit = 0;  // the longest run, as a share of its bound
  for (int stage = 1; stage <= Const::TOTAL_LEVEL; ++stage) {
    if (stage % kStageSampling != SamplingThird(finger)) continue;
    ++played;
    const StageRun run = PlayStage(finger, stage);
    if (!run.unplayable.empty()) {
      ADD_FAILURE() << finger.name << ", stage " << stage << ": " << run.unplayable;
      continue;
    }
    mostOfLimit = std::max(mostOfLimit, static_cast<double>(run.frames) / run.frameLimit);
    if (!run.ended) {
      ++unended;
      ADD_FAILURE() << finger.name << ", stage " << stage << ": still playing after " << run.frameLimit
                    << " frames, the squad as far as " << run.widest << " from the centre line";
    }
    if (!run.offRoad.empty()) {
      ++offRoad;
      ADD_FAILURE() << finger.name << ", stage " << stage << ": a squad body stood off the road, " << run.offRoad;
    }
  }
  std::printf(
      "%s: of %d stages, %d never ended and %d let the squad off the road; the longest run took %.0f%% of "
      "its bound\n",
      finger.name, played, unended, offRoad, 100 * mostOfLimit);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFingers, ::testing::ValuesIn(kFingers),
                         [](const ::testing::TestParamInfo<Finger>& finger) { return std::string(finger.param.name); });

}  // namespace
}  // namespace squadfire
