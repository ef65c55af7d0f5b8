// TweenSystem: owns every running tween and advances them once per frame, in phase 5 of the main
// loop (after routines resume): game-time tweens by game time, real-time ones by real time. A tween
// reads its start value when it starts (on the first Advance after its delay), writes its value on
// every Advance, and runs its completion inside Advance after writing the end value.
//
// Targets are held through refs: a tween whose target (scene object or component) is destroyed is
// dropped silently at the next Advance, its completion never run. Hidden objects keep tweening.
// Kill(target) matches the exact target a tween was made on: transform tweens belong to the scene
// object, widget tweens to the widget, Float tweens to the owner passed in.
//
// Every call may be made from inside a completion or a Float setter: tweens started there first
// advance on the next frame; kills take effect at once. A tween that is writing its end value is
// already finished: killing it then changes nothing, and its completion still runs. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sf {

class Component;
class SceneObject;
class Transform;
class TweenChannel;
struct TweenRecord;

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // --- position (world, or local to the parent) ---
  /// Moves to world position `end`.
  Tween Move(Transform& transform, const Vec3& end, float duration);
  /// Moves to local position `end`.
  Tween MoveLocal(Transform& transform, const Vec3& end, float duration);
  /// Moves one world axis only; the other two stay free for other tweens or code.
  Tween MoveX(Transform& transform, float end, float duration);
  Tween MoveY(Transform& transform, float end, float duration);
  Tween MoveZ(Transform& transform, float end, float duration);
  /// Moves one local axis only.
  Tween MoveLocalX(Transform& transform, float end, float duration);
  Tween MoveLocalY(Transform& transform, float end, float duration);
  Tween MoveLocalZ(Transform& transform, float end, float duration);
  /// Blendable: moves by a world offset, adding its share each frame, so several at once add up.
  Tween MoveBy(Transform& transform, const Vec3& offset, float duration);
  /// Blendable, in local space.
  Tween MoveLocalBy(Transform& transform, const Vec3& offset, float duration);

  // --- scale and rotation ---
  /// Scales (local scale) to `end`.
  Tween Scale(Transform& transform, const Vec3& end, float duration);
  /// Scales uniformly to `end` on every axis.
  Tween Scale(Transform& transform, float end, float duration);
  /// Turns (world rotation) to `end`, the short way round.
  Tween Rotate(Transform& transform, const Quat& end, float duration);
  /// Turns (world rotation) to Euler angles in degrees, the short way round.
  Tween Rotate(Transform& transform, const Vec3& endDegrees, float duration);
  /// Turns the local rotation to `end`, the short way round.
  Tween RotateLocal(Transform& transform, const Quat& end, float duration);
  /// Turns the local rotation to Euler angles in degrees, the short way round.
  Tween RotateLocal(Transform& transform, const Vec3& endDegrees, float duration);

  // --- punches: shake around the start value and end exactly on it ---
  /// Punches the local position by `amount`; `vibrato` swings; `elasticity` 0..1 says how far the
  /// swings go back past the start.
  Tween PunchPosition(Transform& transform, const Vec3& amount, float duration, int vibrato = 10, float elasticity = 1);
  /// Punches the local scale by `amount`.
  Tween PunchScale(Transform& transform, const Vec3& amount, float duration, int vibrato = 10, float elasticity = 1);
  /// Punches the local rotation by `amountDegrees` (Euler angles).
  Tween PunchRotation(Transform& transform, const Vec3& amountDegrees, float duration, int vibrato = 10,
                      float elasticity = 1);

  // --- widgets ---
  /// Tints an image to `end` (all four channels).
  Tween Color(Image& image, const sf::Color& end, float duration);
  /// Fades an image's alpha to `alpha`, leaving its colour free.
  Tween Fade(Image& image, float alpha, float duration);
  /// Tints a text to `end` (all four channels).
  Tween Color(Text& text, const sf::Color& end, float duration);
  /// Fades a text's alpha to `alpha`, leaving its colour free.
  Tween Fade(Text& text, float alpha, float duration);
  /// Changes an image's fill amount to `amount`.
  Tween Fill(Image& image, float amount, float duration);
  /// Changes a slider's value to `value`.
  Tween SliderValue(Slider& slider, float value, float duration);

  // --- any float ---
  /// Tweens a float read through `getter` and written through `setter`; the tween lives and is
  /// killed with `owner`. Empty getter or setter: a warning and an empty handle.
  Tween Float(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);
  /// The same, owned by a scene object.
  Tween Float(SceneObject& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);

  // --- stopping ---
  /// Stops every tween on `target`; with `complete` each jumps to its end and completes. Returns
  /// how many were stopped.
  int Kill(const SceneObject& target, bool complete = false);
  /// The tweens of the transform's scene object.
  int Kill(const Transform& target, bool complete = false);
  /// The tweens of a widget or of a Float owner component.
  int Kill(const Component& target, bool complete = false);
  /// Stops every tween.
  int KillAll(bool complete = false);

  /// Whether any tween is running on `target`.
  bool HasTweens(const SceneObject& target) const;
  bool HasTweens(const Component& target) const;
  /// Tweens still running (not finished, killed or dropped).
  std::size_t Count() const;

  /// Game-time tweens advance by gameDelta, real-time tweens by realDelta; completions run here.
  /// Called once per frame by the main loop.
  void Advance(float gameDelta, float realDelta);

 private:
  friend class Tween;
  Tween Add(SceneObject* object, Component* component, std::unique_ptr<TweenChannel> channel, float duration,
            std::string_view kind, Ease ease = kDefaultEase);
  Tween MoveAxis(Transform& transform, int axis, bool local, float end, float duration);
  Tween FloatOf(SceneObject* object, Component* component, std::function<float()> getter,
                std::function<void(float)> setter, float end, float duration);
  TweenRecord* Find(std::uint64_t id) const;
  void Step(TweenRecord& record, double delta);
  void Stop(TweenRecord& record, bool complete);
  void Complete(TweenRecord& record);
  template <class Match>
  int KillWhere(Match match, bool complete);

  std::vector<std::unique_ptr<TweenRecord>> records_;  // in id order: new tweens are appended
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // Advance nesting; finished records are freed only outside it
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace sf
