// TweenChannel: the part of a tween that knows its value — how to read where it starts and how to
// write it at a given eased progress. The tween system checks that the target is alive before
// every call, so channels may resolve their refs without testing them. Internal to engine/tween.
#pragma once

#include <cmath>
#include <memory>
#include <utility>

#include "engine/math/Math.h"

namespace sf {

class TweenChannel {
 public:
  virtual ~TweenChannel() = default;
  /// Reads the start value; called once, when the delay is over.
  virtual void Begin() = 0;
  /// Writes the value at eased progress `e` (0 = start, 1 = end exactly; may overshoot either way).
  virtual void Apply(float e) = 0;
};

// a·(1−e) + b·e rather than a + (b−a)·e: at e = 1 the first term vanishes and the end is exact.
inline float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }
inline Vec3 Mix(const Vec3& a, const Vec3& b, float e) { return a * (1 - e) + b * e; }
inline Color Mix(const Color& a, const Color& b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}
/// Turns from `a` toward `b` the short way round, at constant angular speed; extrapolates for e
/// outside 0..1 (overshooting easings), which a plain slerp of two endpoints would not.
Quat Mix(const Quat& a, const Quat& b, float e);

/// Offset of a punch at progress `e`: `vibrato` swings whose size decays to nothing at e = 1; the
/// swings back past the start are scaled by `elasticity` (0: never past the start).
Vec3 PunchOffset(const Vec3& amount, float e, int vibrato, float elasticity);

/// From the value read at Begin to a fixed end.
template <class V, class Read, class Write>
class LerpChannel final : public TweenChannel {
 public:
  LerpChannel(const V& end, Read read, Write write) : end_(end), read_(std::move(read)), write_(std::move(write)) {}
  void Begin() override { from_ = read_(); }
  void Apply(float e) override { write_(Mix(from_, end_, e)); }

 private:
  V from_{};
  V end_;
  Read read_;
  Write write_;
};

template <class V, class Read, class Write>
std::unique_ptr<TweenChannel> MakeLerp(const V& end, Read read, Write write) {
  return std::make_unique<LerpChannel<V, Read, Write>>(end, std::move(read), std::move(write));
}

/// Shakes around the value read at Begin; `write(start, offset)` composes the two.
template <class V, class Read, class Write>
class PunchChannel final : public TweenChannel {
 public:
  PunchChannel(const Vec3& amount, int vibrato, float elasticity, Read read, Write write)
      : amount_(amount), vibrato_(vibrato), elasticity_(elasticity), read_(std::move(read)), write_(std::move(write)) {}
  void Begin() override { start_ = read_(); }
  void Apply(float e) override { write_(start_, PunchOffset(amount_, e, vibrato_, elasticity_)); }

 private:
  V start_{};
  Vec3 amount_;
  int vibrato_;
  float elasticity_;
  Read read_;
  Write write_;
};

template <class V, class Read, class Write>
std::unique_ptr<TweenChannel> MakePunch(const Vec3& amount, int vibrato, float elasticity, Read read, Write write) {
  return std::make_unique<PunchChannel<V, Read, Write>>(amount, vibrato, elasticity, std::move(read), std::move(write));
}

/// Blendable: never reads the value, only adds what its own share moved since the last frame, so
/// any number of these on one target add up instead of overwriting each other.
template <class Add>
class OffsetChannel final : public TweenChannel {
 public:
  OffsetChannel(const Vec3& offset, Add add) : offset_(offset), add_(std::move(add)) {}
  void Begin() override { applied_ = Vec3(0); }
  void Apply(float e) override {
    const Vec3 now = offset_ * e;
    add_(now - applied_);
    applied_ = now;
  }

 private:
  Vec3 offset_;
  Vec3 applied_{0};
  Add add_;
};

template <class Add>
std::unique_ptr<TweenChannel> MakeOffset(const Vec3& offset, Add add) {
  return std::make_unique<OffsetChannel<Add>>(offset, std::move(add));
}

}  // namespace sf
