#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace sf {

namespace {
// Frame times are floats summed into a double: a state of 0.5 s reached by thirty 1/60 s frames
// lands a hair short of its end. Closer than this to the end counts as the end, so the end event
// and exit-time transitions do not slip by a frame.
constexpr double kEndTolerance = 1e-5;
// A huge speed or a stalled frame could ask for millions of passes of a short looping state; past
// this many in one advance the rest are skipped without their events.
constexpr int kMaxPassesPerAdvance = 64;
const std::string kNoState;
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetParameters();
  Enter(controller_ ? controller_->defaultState : -1);
}

void Animator::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    values_.push_back(p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f) : p.defaultFloat);
  }
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  played_ = 0;
  nextEvent_ = 0;
  ++entries_;
}

bool Animator::Play(std::string_view state) {
  if (!controller_) {
    Log::Warning("animator on \"" + object().name() + "\" has no controller to play \"" + std::string(state) + "\"");
    return false;
  }
  const int index = controller_->FindState(state);
  if (index < 0) {
    Log::Warning("animator on \"" + object().name() + "\": controller \"" + controller_->name + "\" has no state \"" +
                 std::string(state) + "\"");
    return false;
  }
  Enter(index);
  return true;
}

const AnimatorParameter* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                             const char* call) const {
  // The warnings' words are put together only when there is one to give.
  const auto where = [&] { return std::string(call) + " on the animator of \"" + object().name() + "\": "; };
  if (!controller_) {
    Log::Warning(where() + "no controller");
    return nullptr;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Log::Warning(where() + "controller \"" + controller_->name + "\" has no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  const AnimatorParameter& p = controller_->parameters[index];
  if (p.type != type) {
    Log::Warning(where() + "parameter \"" + p.name + "\" is a " +
                 (p.type == AnimatorParameterType::Bool ? "bool" : "float"));
    return nullptr;
  }
  return &p;
}

void Animator::SetFloat(std::string_view parameter, float value) {
  if (const AnimatorParameter* p = Parameter(parameter, AnimatorParameterType::Float, "SetFloat")) {
    values_[p - controller_->parameters.data()] = value;
  }
}

float Animator::GetFloat(std::string_view parameter) const {
  const AnimatorParameter* p = Parameter(parameter, AnimatorParameterType::Float, "GetFloat");
  return p ? values_[p - controller_->parameters.data()] : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  if (const AnimatorParameter* p = Parameter(parameter, AnimatorParameterType::Bool, "SetBool")) {
    values_[p - controller_->parameters.data()] = value ? 1.0f : 0.0f;
  }
}

bool Animator::GetBool(std::string_view parameter) const {
  const AnimatorParameter* p = Parameter(parameter, AnimatorParameterType::Bool, "GetBool");
  return p && values_[p - controller_->parameters.data()] != 0;
}

const std::string& Animator::currentState() const {
  return controller_ && state_ >= 0 ? controller_->states[state_].name : kNoState;
}

float Animator::normalisedTime() const {
  if (!controller_ || state_ < 0) return 0;
  return static_cast<float>(played_ / controller_->states[state_].length);
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const float value = values_[condition.parameter];
  switch (condition.kind) {
    case AnimatorConditionKind::IsTrue: return value != 0;
    case AnimatorConditionKind::IsFalse: return value == 0;
    case AnimatorConditionKind::Greater: return value > condition.threshold;
    case AnimatorConditionKind::Less: return value < condition.threshold;
  }
  return false;
}

bool Animator::TakeTransition() {
  const double length = controller_->states[state_].length;
  // Any-state transitions go first: they carry the interruptions (death, hits) that must win
  // over whatever the current state would do next.
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& t : controller_->transitions) {
      if (anyState ? t.from != AnimatorTransition::kAnyState : t.from != state_) continue;
      if (anyState && t.to == state_) continue;
      if (t.exitTime && played_ < length - kEndTolerance) continue;
      bool holds = true;
      for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
      if (!holds) continue;
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::MoveTo(double time) {
  played_ += time - time_;
  time_ = time;
}

bool Animator::FireEvents(double to) {
  const std::vector<AnimationEvent>& events = controller_->states[state_].events;
  const unsigned entry = entries_;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= to) {
    const AnimationEvent& event = events[nextEvent_++];
    // The handler sees the time the event stands at, and if it switches the animator off the
    // animator stands there too, with the events after it still owed.
    if (event.time > time_) MoveTo(event.time);
    scene().Send(object(), event.message, event.arg);
    if (entries_ != entry || !Live()) return false;
  }
  MoveTo(to);
  return true;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || state_ < 0 || !Live()) return;
  const double step = static_cast<double>(deltaTime) * speed_;
  if (!(step > 0)) return;  // also refuses NaN
  TakeTransition();
  const AnimatorState& state = controller_->states[state_];
  double left = step;
  for (int pass = 0;; ++pass) {
    const double end = time_ + left;
    if (end < state.length - kEndTolerance) {
      FireEvents(end);
      return;
    }
    left = std::max(0.0, end - state.length);
    if (!FireEvents(state.length) || !state.loop) return;  // a state that does not loop holds here
    time_ = 0;
    nextEvent_ = 0;
    if (left <= 0) return;
    if (pass >= kMaxPassesPerAdvance) {
      const double skipped = left - std::fmod(left, static_cast<double>(state.length));
      played_ += skipped;
      left -= skipped;
    }
  }
}

void Animator::Describe(ComponentType& type) {
  AddField(type, "controller", &Animator::controller_);
  AddField(type, "speed", &Animator::speed_);
}

void Animator::Created() {
  // A prefab sets the members directly; this gives them what SetController and SetSpeed would.
  SetSpeed(speed_);
  if (controller_) SetController(std::move(controller_));
}

void Animator::Frame() { Advance(runtime().clock().deltaTime()); }

}  // namespace sf
