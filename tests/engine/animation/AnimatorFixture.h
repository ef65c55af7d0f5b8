// The fixture of the animator tests: a soldier object with an animator playing a test controller,
// and a component recording the animation events the object receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

// Supplies the animator tests with a controller, a component that logs animation events, and a
// fixture that puts both on one object in a headless runtime. As the animator advances, each event
// in the JSON reaches the EventLog handler registered under the same message name, and the handler
// notes the state time and game time at that moment. Some handlers also act on the animator in the
// middle of a delivery. Tests drive it with Play, SetSpeed and frames, then read the log.
inline constexpr const char* kController = R"({
  "defaultState": "Idle",
  "parameters": [
    {"name": "Running", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.3},
    {"name": "Dead", "type": "bool"}
  ],
  "states": [
    {"name": "Idle", "length": 0.5, "loop": true,
     "events": [{"time": 0, "message": "Step"}, {"time": 0.25, "message": "Fire"}]},
    {"name": "Run", "length": 1, "loop": true},
    {"name": "Spin", "length": 1, "loop": true},
    {"name": "Walk", "length": 1, "loop": true},
    {"name": "Pose", "length": 0.2, "events": [{"time": 0.2, "message": "End"}]},
    {"name": "Shoot", "length": 0.5, "events": [{"time": 0.5, "message": "End"}]},
    {"name": "Burst", "length": 1, "events": [{"time": 0.3, "message": "C"}, {"time": 0.1, "message": "A"},
                                               {"time": 0.2, "message": "B", "arg": 7}]},
    {"name": "Interrupt", "length": 1, "events": [{"time": 0.1, "message": "Jump"}, {"time": 0.2, "message": "Never"}]},
    {"name": "Die", "length": 2}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "is": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "is": false}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.2}]},
    {"from": "Shoot", "to": "Idle", "exitTime": true},
    {"from": "*", "to": "Die", "conditions": [{"parameter": "Dead", "is": true}]}
  ]
})";

// Length of one headless frame in seconds, as a float; it bounds how late an event may be
// delivered.
inline constexpr float kFrame = static_cast<float>(Runtime::kHeadlessFrame);

/// Records the animation events its object receives, with the time they stood at.
struct EventLog : Component {
  struct Entry {
    std::string message;
    // Read while the handler runs, so it shows where the animator stood for this event and not
    // where the frame ended.
    float stateTime;
    double gameTime;
  };
  std::vector<Entry> entries;
  // Stays -1 until B arrives; the controller sends 7 with it.
  int bArg = -1;
  bool stopOnB = false;

  // Needs an Animator on the same object, as the pointer is used without a check.
  void Note(const char* message) {
    auto* animator = object().Get<Animator>();
    entries.push_back({message, animator->stateTime(), runtime().clock().time()});
  }
  void Step() { Note("Step"); }
  void Fire() { Note("Fire"); }
  void End() { Note("End"); }
  void A() { Note("A"); }
  void B(int arg) {
    bArg = arg;
    Note("B");
    // Switching off comes after the note, so B itself is logged before the animator stops.
    if (stopOnB) object().Get<Animator>()->SetEnabled(false);
  }
  void C() { Note("C"); }
  void Jump() {
    // Noted before Play, which would otherwise have moved the animator to Idle and lost the time
    // of the event.
    Note("Jump");
    object().Get<Animator>()->Play("Idle");
  }
  void Never() { Note("Never"); }
  // The strings must match the "message" values in kController. A new event there needs a handler
  // and a line here.
  static void Describe(ComponentType& t) {
    t.Message("Step", &EventLog::Step);
    t.Message("Fire", &EventLog::Fire);
    t.Message("End", &EventLog::End);
    t.Message("A", &EventLog::A);
    t.Message("B", &EventLog::B);
    t.Message("C", &EventLog::C);
    t.Message("Jump", &EventLog::Jump);
    t.Message("Never", &EventLog::Never);
  }

  int Count(std::string_view message) const {
    int n = 0;
    // The comparison is a bool and adds 0 or 1.
    for (auto& e : entries) n += e.message == message;
    return n;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.message);
    return out;
  }
};

// Members are built in the order declared, and each needs the ones above it: the runtime its
// folder, the object its runtime, the components their object. Destruction runs in reverse, so the
// runtime goes before its folder.
struct AnimatorFixture : ::testing::Test {
  TempFolder folder{"animator"};
  Runtime runtime{TempRuntimeOptions(folder)};
  SceneObject& object = runtime.scene().CreateObject("soldier");
  Animator* animator = object.Attach<Animator>();
  EventLog* events = object.Attach<EventLog>();

  void SetUp() override {
    auto controller = ParseAnimatorControllerText(kController, "Soldier");
    // A fatal failure here makes GoogleTest skip the test body, so tests can use the controller
    // unchecked.
    ASSERT_NE(controller, nullptr);
    animator->SetController(controller);
  }
  /// Runs headless frames for `seconds` of game time (rounded to whole frames).
  void RunSeconds(double seconds) { runtime.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
};

}  // namespace sf::test
