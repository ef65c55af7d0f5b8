// AnimatorController: the states, parameters, events and transitions an Animator plays. It is an
// asset (".controller", hand-written JSON, read by engine/animation/AnimatorControllerLoader.h),
// immutable once loaded and shared by every animator that uses it, so it may be read from any
// thread; only the loader builds one.
//
// The states carry no keyframes: a state is a named stretch of time (its length, looping or not)
// with the events that happen inside it, and optionally the name of one of a few procedural poses
// the renderer knows. Renderers and game code read the animator's current state and time to pose
// what they draw; a pose moves only the drawing, never a transform or a collider.
//
// File format (every key not marked optional is required; unknown keys are ignored):
//   {
//     "defaultState": "Idle",                        // optional: the first state when omitted
//     "parameters": [                                // optional
//       {"name": "Speed", "type": "float", "default": 0.0},   // "default" optional: 0 / false
//       {"name": "Shooting", "type": "bool", "default": false}
//     ],
//     "states": [                                    // at least one
//       {"name": "Idle", "length": 1.0, "loop": true},        // length in seconds, > 0;
//       {"name": "Shoot", "length": 0.5, "pose": "recoil",    // "loop" optional: false
//        "events": [                                           // optional
//          {"time": 0.2, "message": "Fire"},                   // time in seconds into the state
//          {"time": 0.5, "message": "ShootEnd", "arg": 1}]}    // "arg" optional: int, float, bool
//     ],
//     "transitions": [                               // optional; see AnimatorTransition
//       {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shooting", "is": true}]},
//       {"from": "Shoot", "to": "Idle", "exitTime": true},
//       {"from": "*", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}]}
//     ]
//   }
// A condition names a parameter and exactly one test: "is" (bool parameters: true or false),
// "greater" or "less" (float parameters: strictly above / below the number).
// "from": "*" means any state. Names are unique within their list and case-sensitive.
//
// "pose" (optional) is one of these, posed about the animated object's origin (its feet), facing
// its +Z; an unknown name gets a warning when the controller loads and the state draws unposed:
//   "fall"    tips over backwards in its first 0.35 s, then lies still, slightly sunk;
//   "hop"     a cheering bounce, two hops each pass;
//   "bob"     a running bob, two steps each pass, leaning slightly forward;
//   "recoil"  a short kick back starting at each of the state's event times (its shots).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/MessageArg.h"

namespace sf {

/// The kind of value an animator parameter holds.
enum class AnimatorParameterType { Float, Bool };

/// A named value the game sets on an animator and transitions test.
struct AnimatorParameter {
  std::string name;                                           ///< unique within the controller
  AnimatorParameterType type = AnimatorParameterType::Float;  ///< float or bool
  float defaultFloat = 0;                                     ///< starting value of a float parameter
  bool defaultBool = false;                                   ///< starting value of a bool parameter
};

/// A named message sent to the animator's object when the state's time crosses `time`.
struct AnimationEvent {
  float time = 0;       ///< seconds into the state, within [0, length]
  std::string message;  ///< the message name handlers registered (ComponentType::Message)
  MessageArg arg;       ///< none, int, float or bool
};

/// The procedural poses a state may ask the renderer to draw (see the format above).
enum class AnimatorPose { None, Fall, Hop, Bob, Recoil };

/// The pose a file's "pose" name stands for; None for an unknown name.
AnimatorPose AnimatorPoseNamed(std::string_view name);
/// The file name of a pose ("" for None).
const char* AnimatorPoseName(AnimatorPose pose);

/// A named stretch of time with its events, sorted by time (ties keep file order).
struct AnimatorState {
  std::string name;                        ///< unique within the controller
  float length = 1;                        ///< seconds of one pass, > 0
  bool loop = false;                       ///< loops forever, or holds its last pose
  std::vector<AnimationEvent> events;      ///< sorted by time
  AnimatorPose pose = AnimatorPose::None;  ///< what the renderer draws while in it
};

/// What a condition tests.
enum class AnimatorConditionKind { IsTrue, IsFalse, Greater, Less };

/// One test of a parameter; a transition needs all of its conditions to hold.
struct AnimatorCondition {
  int parameter = 0;                                           ///< index into AnimatorController::parameters
  AnimatorConditionKind kind = AnimatorConditionKind::IsTrue;  ///< the test
  float threshold = 0;                                         ///< for Greater and Less
};

/// A move from one state (or any state) to another, taken at the start of an animator's frame
/// when its conditions hold and, with exitTime, once the state has played at least one full pass.
/// An any-state transition is never taken while its target is already the current state.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;        ///< `from` value of an any-state transition
  int from = kAnyState;                       ///< index into states, or kAnyState
  int to = 0;                                 ///< index into states
  bool exitTime = false;                      ///< waits until the state has played once
  std::vector<AnimatorCondition> conditions;  ///< all must hold; none means always
};

/// The whole controller. Indices in transitions and conditions are valid by construction.
struct AnimatorController {
  /// File extension the asset store maps to this type.
  static constexpr const char* kExtension = ".controller";

  std::string name;                             ///< file stem, for log lines
  std::string path;                             ///< asset path it was loaded from (empty when loaded by file)
  std::vector<AnimatorParameter> parameters;    ///< in file order
  std::vector<AnimatorState> states;            ///< in file order, never empty
  std::vector<AnimatorTransition> transitions;  ///< in file order
  int defaultState = 0;                         ///< index into states

  /// Index of the state named `state`, or -1.
  int FindState(std::string_view state) const;
  /// Index of the parameter named `parameter`, or -1.
  int FindParameter(std::string_view parameter) const;
};

}  // namespace sf
