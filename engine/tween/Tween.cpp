/*
 * Applies calls on a tween handle to the tween's record, which every call looks up again by id,
 * since records are freed between calls. Setters return the handle even when no record is found,
 * so chains never break.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace sf {

TweenRecord* Tween::Record() const {
  // The token is tested before system_ is used, as the pointer dangles once the token has expired.
  if (!system_ || systemToken_.expired()) return nullptr;
  TweenRecord* r = system_->Find(id_);
  return (r && !r->finished) ? r : nullptr;
}

Tween& Tween::Ease(sf::Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::Delay(float seconds) {
  TweenRecord* r = Record();
  // After the start, the delay is spent and the start value already read.
  if (!r || r->started) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Warning("tween delay " + std::to_string(seconds) + " is not a time; no delay");
    seconds = 0;
  }
  r->delayLeft = seconds;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (TweenRecord* r = Record()) r->realTime = realTime;
  return *this;
}

Tween& Tween::Then(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Repeat(int count, sf::Repeat mode) {
  TweenRecord* r = Record();
  if (!r) return *this;
  if (count == 0 || count < -1) {
    Log::Warning("tween loop count " + std::to_string(count) + " is neither a count nor -1; it plays once");
    count = 1;
  }
  r->loops = count;
  r->loopMode = mode;
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenRecord* r = Record()) system_->Stop(*r, complete);
}

bool Tween::Running() const {
  const TweenRecord* r = Record();
  // A record whose target is gone stays unfinished until the next Advance, so the target is tested
  // too.
  return r && r->TargetAlive();
}

}  // namespace sf
