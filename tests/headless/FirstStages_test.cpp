// The first three stages are won by a new player who does not read the road: a finger that never
// touches it, and fingers that steer at random (each to a new spot across the screen every half
// second or so, now and then lifted). Each finger plays each stage on a new profile at that level;
// the first of WIN, REVIVE and LOSE the screen reaches must be WIN.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserData.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

constexpr float kScreenWidth = 540;
constexpr float kScreenHeight = 960;
constexpr float kFingerY = kScreenHeight * 0.3f;
// Random fingers per stage, each with its own seed.
constexpr int kRandomFingers = 12;
// Game frames a first stage may take, fights and finish included (they take about 30 s).
constexpr int kFrameLimit = 60 * 150;

// A finger that steers at random: it picks a spot across the screen and moves there over a few
// frames, holds a while, picks the next; one time in eight it lifts instead for a moment.
class RandomFinger {
 public:
  explicit RandomFinger(std::uint64_t seed) : random_(seed) {}

  std::optional<float> Next() {
    if (--hold_ <= 0) {
      lifted_ = random_.Value() < 0.125f;
      target_ = random_.Range(0.0f, kScreenWidth);
      hold_ = random_.Range(10, 50);
    }
    if (lifted_) return std::nullopt;
    x_ += (target_ - x_) * 0.25f;
    return x_;
  }

 private:
  sf::Random random_;
  float x_ = kScreenWidth * 0.5f, target_ = kScreenWidth * 0.5f;
  int hold_ = 0;
  bool lifted_ = false;
};

// The first ending screen of `stage` under the finger (nullptr: never touches the road).
std::string FirstEnding(int stage, RandomFinger* finger) {
  const sf::test::TempFolder data{"first-stages"};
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
  if (!game.Play("wait-state MENU 20\ntap Canvas/MainMenu/Play\n")) return "no PLAY";
  sf::Runtime& runtime = game.runtime();
  GameManager* manager = GameManager::Instance();
  for (int i = 0; i < 600 && !(manager && manager->IsGameplay()); ++i) runtime.RunFrame();
  if (!manager || !manager->IsGameplay()) return "play did not begin";

  sf::ScriptedInputSource& script = runtime.input().UseScript();
  std::size_t read = runtime.trace().written();
  bool down = false;
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    const std::optional<float> x = finger ? finger->Next() : std::nullopt;
    if (x && !down) script.PointerDown(*x, kFingerY);
    if (x && down) script.PointerMove(*x, kFingerY);
    if (!x && down) script.PointerUp();
    down = x.has_value();
    runtime.RunFrame();
    const auto& lines = runtime.trace().lines();
    for (std::size_t i = lines.size() - (runtime.trace().written() - read); i < lines.size(); ++i) {
      if (lines[i].value("event", std::string()) != "state") continue;
      const std::string state = lines[i].value("state", std::string());
      if (state == "WIN" || state == "REVIVE" || state == "LOSE") return state;
    }
    read = runtime.trace().written();
  }
  return "no ending";
}

TEST(FirstStages, AreWonWithoutSteeringAndWithFingersThatSteerAtRandom) {
  for (int stage = 1; stage <= 3; ++stage) {
    EXPECT_EQ(FirstEnding(stage, nullptr), "WIN") << "stage " << stage << ", never steered";
    int won = 0;
    for (int seed = 1; seed <= kRandomFingers; ++seed) {
      RandomFinger finger(static_cast<std::uint64_t>(stage * 100 + seed));
      const std::string ending = FirstEnding(stage, &finger);
      won += ending == "WIN";
      EXPECT_EQ(ending, "WIN") << "stage " << stage << ", random finger " << seed;
    }
    std::printf("stage %d: won by %d of %d random fingers\n", stage, won, kRandomFingers);
  }
}

}  // namespace
}  // namespace squadfire
