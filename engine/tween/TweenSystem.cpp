#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace sf {

namespace {
// Frame times are sums of floats; a tween of 1 s must end on frame 60 at 60 frames per second,
// not on frame 61 because 60 × (1/60) came out a hair short.
constexpr double kEpsilon = 1e-6;
}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(SceneObject* object, Component* component, std::unique_ptr<TweenChannel> channel, float duration,
                       std::string_view kind, Ease ease) {
  if (!std::isfinite(duration) || duration < 0) {
    Log::Warning("tween " + std::string(kind) + ": duration " + std::to_string(duration) +
                 " is not a time; it completes at once");
    duration = 0;
  }
  auto record = std::make_unique<TweenRecord>();
  record->id = nextId_++;
  record->object = object;
  record->component = component;
  record->channel = std::move(channel);
  record->duration = duration;
  record->ease = ease;
  records_.push_back(std::move(record));
  return Tween(this, token_, records_.back()->id);
}

TweenRecord* TweenSystem::Find(std::uint64_t id) const {
  // Ids grow with each tween and records keep their order, so the list is sorted by id.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const std::unique_ptr<TweenRecord>& r, std::uint64_t value) { return r->id < value; });
  return (it != records_.end() && (*it)->id == id) ? it->get() : nullptr;
}

void TweenSystem::Advance(float gameDelta, float realDelta) {
  ++depth_;
  // Tweens started by completions during this pass are appended past `count`: they first move on
  // the next frame, so a chain of tweens cannot run away inside one Advance.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& record = *records_[i];  // records live on the heap: safe while the list grows
    if (record.finished) continue;
    if (!record.TargetAlive()) {
      record.finished = true;
      record.onComplete = nullptr;
      continue;
    }
    Step(record, record.realTime ? realDelta : gameDelta);
  }
  if (--depth_ == 0) {
    std::erase_if(records_, [](const std::unique_ptr<TweenRecord>& r) { return r->finished; });
  }
}

void TweenSystem::Step(TweenRecord& r, double delta) {
  if (!r.started) {
    r.delayLeft -= delta;
    if (r.delayLeft > kEpsilon) return;
    // The part of this frame left after the delay already counts toward the tween.
    delta = std::max(0.0, -r.delayLeft);
    r.started = true;
    r.channel->Begin();
    if (r.finished) return;  // a Float getter may kill its own tween
  }
  if (r.duration <= kEpsilon) {
    Complete(r);
    return;
  }
  r.elapsed += delta;
  const double plays = std::floor((r.elapsed + kEpsilon) / r.duration);
  if (plays >= 1) {
    if (r.loops >= 0 && static_cast<double>(r.played) + plays >= r.loops) {
      r.played = r.loops;
      Complete(r);
      return;
    }
    // A forever-loop after a long stall may owe many plays: skip them arithmetically.
    r.played += static_cast<std::int64_t>(std::min(plays, 1e15));
    r.elapsed = std::max(0.0, r.elapsed - plays * r.duration);
  }
  double t = r.elapsed / r.duration;
  if (r.loopMode == Repeat::Alternate && r.played % 2 == 1) t = 1 - t;
  r.channel->Apply(EaseValue(r.ease, static_cast<float>(t)));
}

void TweenSystem::Complete(TweenRecord& r) {
  if (r.finished) return;
  // Finished before the last write: a Float setter that kills or completes this tween again must
  // find it over, or it would recurse.
  r.finished = true;
  const bool endsAtStart = r.loopMode == Repeat::Alternate && r.loops > 0 && r.loops % 2 == 0;
  r.channel->Apply(EaseValue(r.ease, endsAtStart ? 0.0f : 1.0f));
  // Moved out first: the callback may start tweens (the list grows) or kill this one again.
  auto callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (callback) callback();
}

void TweenSystem::Stop(TweenRecord& r, bool complete) {
  if (r.finished) return;
  // A tween whose target is gone cannot write its end, so it is dropped, never completed.
  if (!complete || !r.TargetAlive()) {
    r.finished = true;
    r.onComplete = nullptr;  // lets go of what the callback holds now, not at the next Advance
    return;
  }
  if (!r.started) {
    r.started = true;
    r.channel->Begin();
  }
  Complete(r);
}

template <class Match>
int TweenSystem::KillWhere(Match match, bool complete) {
  ++depth_;
  int stopped = 0;
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& record = *records_[i];
    if (record.finished || !match(record)) continue;
    Stop(record, complete);
    ++stopped;
  }
  --depth_;
  return stopped;
}

int TweenSystem::Kill(const SceneObject& target, bool complete) {
  return KillWhere([&](const TweenRecord& r) { return r.On(target); }, complete);
}

int TweenSystem::Kill(const Transform& target, bool complete) { return Kill(target.object(), complete); }

int TweenSystem::Kill(const Component& target, bool complete) {
  return KillWhere([&](const TweenRecord& r) { return r.On(target); }, complete);
}

int TweenSystem::KillAll(bool complete) {
  return KillWhere([](const TweenRecord&) { return true; }, complete);
}

bool TweenSystem::HasTweens(const SceneObject& target) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const auto& r) { return !r->finished && r->TargetAlive() && r->On(target); });
}

bool TweenSystem::HasTweens(const Component& target) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const auto& r) { return !r->finished && r->TargetAlive() && r->On(target); });
}

std::size_t TweenSystem::Count() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished && r->TargetAlive(); }));
}

}  // namespace sf
