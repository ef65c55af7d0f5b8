// Every stage, driven by fingers no level designer would plan for, still ends, and the squad stays
// on the road. Each finger of the table plays all fifty stages on a new profile at that level, on
// a 540×960 screen: the finger goes down once play has begun and moves as the table says, frame
// by frame. A run passes when the screen reaches WIN, REVIVE or LOSE within the level's length
// (the road from the squad to the base at the running speed, twice over, plus time for the fights
// and the finish), and no squad body stood off the road's surface at any frame before that.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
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

/// How one stage went under one finger: empty when it ended in time with the squad on the road.
std::string PlayStage(const Finger& finger, int stage) {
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
  if (!game.Play("wait-state MENU 20\ntap Canvas/MainMenu/Play\n")) return "the level could not be started";
  sf::Runtime& runtime = game.runtime();
  GameManager* manager = GameManager::Instance();
  for (int i = 0; i < 600 && !(manager && manager->IsGameplay()); ++i) runtime.RunFrame();
  LevelController* level = manager ? manager->LevelController() : nullptr;
  if (!level || !manager->IsGameplay() || !level->playerControl || !level->baseTower) {
    return "play did not begin";
  }
  // The level's length: the road from the squad to the base at the running speed.
  const float toBase = level->baseTower->transform().position().z;
  const float seconds = 2 * toBase / static_cast<float>(manager->baseSpeed) + kLevelMargin;
  const int frameLimit = static_cast<int>(seconds * 60);

  sf::ScriptedInputSource& script = runtime.input().UseScript();
  constexpr float kRoadHalfWidth = static_cast<float>(Road::kWidth / 2);
  std::size_t read = runtime.trace().written();
  bool down = false;
  float widest = 0;
  std::string offRoad;  // the first time a body stood off the road
  for (int frame = 0; frame < frameLimit; ++frame) {
    const std::optional<float> x = finger.at(frame);
    if (x && !down) script.PointerDown(*x, kFingerY);
    if (x && down) script.PointerMove(*x, kFingerY);
    if (!x && down) script.PointerUp();
    down = x.has_value();
    runtime.RunFrame();

    if (PlayerControl* squad = level->playerControl.Get()) {
      for (const auto& body : squad->rb) {
        if (!body) continue;
        const float bodyX = body->transform().position().x;
        widest = std::max(widest, std::abs(bodyX));
        if (offRoad.empty() && !(std::abs(bodyX) <= kRoadHalfWidth)) {
          offRoad = "a squad body stood off the road at x " + std::to_string(bodyX) + " at frame " +
                    std::to_string(frame);
        }
      }
    }
    const auto& lines = runtime.trace().lines();
    const std::size_t first = lines.size() - (runtime.trace().written() - read);
    for (std::size_t i = first; i < lines.size(); ++i) {
      const nlohmann::json& line = lines[i];
      if (line["event"] != "state") continue;
      const std::string state = line["state"];
      if (state == "WIN" || state == "REVIVE" || state == "LOSE") return offRoad;
    }
    read = runtime.trace().written();
  }
  return "still playing after " + std::to_string(frameLimit) + " frames (" + std::to_string(seconds) +
         " s), the squad as far as " + std::to_string(widest) + " from the centre line" +
         (offRoad.empty() ? "" : "; " + offRoad);
}

void PrintTo(const Finger& finger, std::ostream* out) { *out << finger.name; }

struct HostileFingers : ::testing::TestWithParam<Finger> {};

TEST_P(HostileFingers, EveryStageEndsWithTheSquadOnTheRoad) {
  const Finger& finger = GetParam();
  int unended = 0, offRoad = 0;
  for (int stage = 1; stage <= Const::TOTAL_LEVEL; ++stage) {
    const std::string fault = PlayStage(finger, stage);
    if (fault.empty()) continue;
    if (fault.starts_with("still playing")) ++unended;
    if (fault.find("off the road") != std::string::npos) ++offRoad;
    ADD_FAILURE() << finger.name << ", stage " << stage << ": " << fault;
  }
  std::printf("%s: of %d stages, %d never ended and %d let the squad off the road\n", finger.name,
              Const::TOTAL_LEVEL, unended, offRoad);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFingers, ::testing::ValuesIn(kFingers),
                         [](const ::testing::TestParamInfo<Finger>& finger) { return std::string(finger.param.name); });

}  // namespace
}  // namespace squadfire
