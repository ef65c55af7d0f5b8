// The optional "pose" of a state: read from the file, a wrong one warned about without losing the
// controller, and the shipped soldier and enemy controllers posing the states the game plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/AnimatorControllerLoader.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Builds small controllers around a "pose" value and checks how it is read, then checks the
// shipped controllers against a table of expected poses and timings. The helper pastes its
// argument into the JSON as it stands, so a caller must bring the quotes for a string and can also
// pass a number, null or an array. A bad pose costs a warning and leaves the state unposed, unlike
// the faults that make the parser refuse a controller.
std::string OneState(const std::string& poseValue) {
  return R"({"states": [{"name": "S", "length": 0.5, "pose": )" + poseValue + "}]}";
}

TEST(AnimatorPoseKey, EachKnownNameIsReadAsItsPose) {
  const struct {
    const char* name;
    AnimatorPose pose;
  } cases[] = {{"fall", AnimatorPose::Fall},
               {"hop", AnimatorPose::Hop},
               {"bob", AnimatorPose::Bob},
               {"recoil", AnimatorPose::Recoil}};
  for (const auto& c : cases) {
    // A new recorder on each pass keeps the warning count to this one name.
    test::LogRecorder log;
    auto controller = ParseAnimatorControllerText(OneState(std::string("\"") + c.name + "\""), "Poses");
    ASSERT_NE(controller, nullptr) << c.name;
    EXPECT_EQ(controller->states[0].pose, c.pose) << c.name;
    // The name must also survive the way back from enum to text.
    EXPECT_STREQ(AnimatorPoseName(c.pose), c.name);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.name;
  }
}

TEST(AnimatorPoseKey, AStateWithoutOneIsUnposed) {
  auto controller = ParseAnimatorControllerText(R"({"states": [{"name": "S", "length": 1}]})", "Plain");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->states[0].pose, AnimatorPose::None);
}

// Covers an unknown word, wrong case, an empty string and three values that are not strings. The
// length is checked as well, to show that the rest of the state was still read.
TEST(AnimatorPoseKey, AnUnknownOrMistypedPoseWarnsAndTheStateStaysUnposed) {
  // Names are case-sensitive like every other name of the format.
  for (const char* value : {R"("spin")", R"("Fall")", R"("")", "3", "null", R"(["fall"])"}) {
    test::LogRecorder log;
    auto controller = ParseAnimatorControllerText(OneState(value), "Odd");
    ASSERT_NE(controller, nullptr) << "a pose is drawing only; the controller still loads: " << value;
    EXPECT_EQ(controller->states[0].pose, AnimatorPose::None) << value;
    EXPECT_FLOAT_EQ(controller->states[0].length, 0.5f) << value;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown pose")) << value;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"S\"")) << "the line names the state: " << value;
  }
}

// Reads the real files from the source tree, so changing a pose, length or loop flag in the assets
// means changing this table too.
TEST(AnimatorPoseKey, TheShippedSquadControllersPoseTheirStatesAndKeepTheirTiming) {
  const std::filesystem::path root = std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets/Animations";
  const struct {
    const char* controller;
    const char* state;
    AnimatorPose pose;
    float length;
    bool loop;
  } cases[] = {
      {"Soldier", "Blend Tree", AnimatorPose::Bob, 0.8f, true}, {"Soldier", "Shoot", AnimatorPose::Recoil, 0.6f, true},
      {"Soldier", "CharDie", AnimatorPose::Fall, 1.0f, false},  {"Soldier", "Win", AnimatorPose::Hop, 1.0f, true},
      {"Enemy", "Idle", AnimatorPose::None, 1.0f, true},        {"Enemy", "Run", AnimatorPose::Bob, 0.6f, true},
      {"Enemy", "Shoot", AnimatorPose::Recoil, 0.6f, true},     {"Enemy", "CharDie", AnimatorPose::Fall, 1.0f, false},
  };
  // One recorder spans all the loads, so a warning from any of them fails the count at the end.
  test::LogRecorder log;
  for (const auto& c : cases) {
    auto controller = LoadAnimatorController(root / (std::string(c.controller) + ".controller"));
    ASSERT_NE(controller, nullptr) << c.controller;
    const int index = controller->FindState(c.state);
    // FindState gives an index, and a negative one must stop the test before the cast to size_t
    // turns it into a huge subscript.
    ASSERT_GE(index, 0) << c.controller << " " << c.state;
    const AnimatorState& s = controller->states[static_cast<std::size_t>(index)];
    EXPECT_EQ(s.pose, c.pose) << c.controller << " " << c.state;
    EXPECT_FLOAT_EQ(s.length, c.length) << c.controller << " " << c.state;
    EXPECT_EQ(s.loop, c.loop) << c.controller << " " << c.state;
    // Both controllers carry a single Shoot event at 0.3, halfway through the 0.6 s state.
    if (std::string(c.state) == "Shoot") {
      ASSERT_EQ(s.events.size(), 1u);
      EXPECT_EQ(s.events[0].message, "Shoot");
      EXPECT_FLOAT_EQ(s.events[0].time, 0.3f);
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace sf
