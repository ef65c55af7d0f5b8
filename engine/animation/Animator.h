// Animator: a component that plays the states of an AnimatorController on its object. It keeps the
// current state and its time, the parameter values, and sends the state's events as named messages
// to its own object (Scene::Send) as its time crosses them. Main thread only.
//
// Timing rules:
// - It advances in Frame() by the frame's game time × speed(); nothing moves while it is switched
//   off (Component::SetEnabled(false)) or its object is hidden, and it resumes where it stood.
// - At the start of each advance at most one transition is taken (any-state transitions first,
//   then the current state's, each in file order); the new state starts at time 0 and plays the
//   rest of that frame.
// - An event fires once each time the state's time crosses it: every pass of a looping state, and
//   once for a state that does not loop (which then holds its last pose, time at its length). An
//   event at time 0 fires when a pass begins. Several events crossed in one frame fire in order.
// - An event handler may Play another state, change parameters or switch the animator off; the
//   events still owed from before that call are dropped.
// - Play, SetFloat and SetBool take effect at once; the next advance sees them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace sf {

class Animator : public Component {
 public:
  /// The controller it plays (null: the animator does nothing).
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Sets the controller and starts over: its default state at time 0, parameters at defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  /// Restarts `state` at time 0 (also when it is the current state). Unknown name: a warning,
  /// and nothing changes. Returns whether it started.
  bool Play(std::string_view state);

  /// Sets a float parameter. Unknown name or a bool parameter: a warning, nothing changes.
  void SetFloat(std::string_view parameter, float value);
  /// A float parameter's value. Unknown name or a bool parameter: a warning and 0.
  float GetFloat(std::string_view parameter) const;
  /// Sets a bool parameter. Unknown name or a float parameter: a warning, nothing changes.
  void SetBool(std::string_view parameter, bool value);
  /// A bool parameter's value. Unknown name or a float parameter: a warning and false.
  bool GetBool(std::string_view parameter) const;

  /// Name of the current state; empty without a controller.
  const std::string& currentState() const;
  /// Whether the current state is named `state`.
  bool IsInState(std::string_view state) const { return controller_ && currentState() == state; }
  /// Seconds into the current pass of the current state.
  float stateTime() const { return static_cast<float>(time_); }
  /// Passes played of the current state: 0.5 halfway through the first, 2.25 a quarter into the
  /// third; a state that does not loop stops at 1.
  float normalisedTime() const;

  /// Multiplies the game time it advances by (default 1; negative values are taken as 0).
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

  /// Advances by `deltaTime` seconds (× speed), taking a transition and firing events. Frame()
  /// calls it with the frame's game time; nothing happens while the animator is not live.
  void Advance(float deltaTime);

  /// Starts over with the controller a prefab set (its default state, parameters at defaults).
  void Created() override;
  void Frame() override;

  /// Prefab fields: "controller" (an animator controller asset), "speed" (a number).
  static void Describe(ComponentType& type);

 private:
  void Enter(int state);
  void ResetParameters();
  bool Holds(const AnimatorCondition& condition) const;
  bool TakeTransition();
  /// Fires the current pass's events still owed up to `to`, then moves the time there. False
  /// when a handler changed the state or switched the animator off.
  bool FireEvents(double to);
  /// Moves the time within the current pass, counting what was played.
  void MoveTo(double time);
  const AnimatorParameter* Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per parameter; bools are 0 or 1
  int state_ = -1;
  double time_ = 0;            // seconds into the current pass
  double played_ = 0;          // seconds played of the current state, across passes
  std::size_t nextEvent_ = 0;  // first event of the current pass not fired yet
  unsigned entries_ = 0;       // counts Enter calls, so an advance notices a handler's Play
  float speed_ = 1;
};

}  // namespace sf
