// The tween kinds that move, scale and turn a transform. Each tween belongs to the transform's
// scene object and resolves it through a ref at each use, so a destroyed object is never touched.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenSystem.h"

namespace sf {

namespace {

// Zero and negative counts become 1, which is one full sine period: a swing out, then one back
// past the start. There is no upper limit.
int CheckedVibrato(int vibrato) {
  if (vibrato >= 1) return vibrato;
  Log::Warning("punch vibrato " + std::to_string(vibrato) + " is below 1; using 1");
  return 1;
}

float CheckedElasticity(float elasticity) {
  // NaN fails both comparisons, so it reaches the warning along with values that are out of range.
  if (elasticity >= 0 && elasticity <= 1) return elasticity;
  Log::Warning("punch elasticity " + std::to_string(elasticity) + " is outside 0..1; clamped");
  // NaN is tested first because std::clamp would hand it back unchanged. It becomes 1, a full
  // swing back, while 1.5 becomes 1 and -0.2 becomes 0.
  return std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
}

}  // namespace

Tween TweenSystem::Move(Transform& transform, const Vec3& end, float duration) {
  Ref<SceneObject> o(&transform.object());
  // The component is null, so the record is found and kept alive through the scene object alone.
  // Each step writes all three world coordinates: of two Moves on one object, the one added later
  // wins the frame, because Advance steps records in the order they were added.
  return Add(o.Get(), nullptr,
             MakeLerp(
                 end, [o] { return o->transform().position(); }, [o](const Vec3& p) { o->transform().SetPosition(p); }),
             duration, "Move");
}

// Both ends are in the parent's space, so a parent that moves meanwhile carries the object along
// instead of being cancelled out.
Tween TweenSystem::MoveLocal(Transform& transform, const Vec3& end, float duration) {
  Ref<SceneObject> o(&transform.object());
  return Add(o.Get(), nullptr,
             MakeLerp(
                 end, [o] { return o->transform().localPosition(); },
                 [o](const Vec3& p) { o->transform().SetLocalPosition(p); }),
             duration, "MoveLocal");
}

// One axis is read back and written into the current position each frame, so a MoveX and a MoveY
// on the same transform both take effect.
Tween TweenSystem::MoveAxis(Transform& transform, int axis, bool local, float end, float duration) {
  Ref<SceneObject> o(&transform.object());
  auto read = [o, axis, local] {
    const Transform& t = o->transform();
    return (local ? t.localPosition() : t.position())[axis];
  };
  auto write = [o, axis, local](float v) {
    Transform& t = o->transform();
    // The other two coordinates are fetched anew at every write, not remembered from the start.
    // For an object at (1, 2, 3), MoveX to 5 with the default easing has e = 0.75 at half time and
    // writes (4, 2, 3).
    Vec3 p = local ? t.localPosition() : t.position();
    p[axis] = v;
    // The write must use the same space as the read above, or the two untouched coordinates would
    // be stored in the wrong one.
    if (local) {
      t.SetLocalPosition(p);
    } else {
      t.SetPosition(p);
    }
  };
  // Rows are world and local, columns the axis. `axis` indexes the vector as well as this table
  // without a check, so it must be 0, 1 or 2.
  static constexpr const char* kNames[2][3] = {{"MoveX", "MoveY", "MoveZ"}, {"MoveLocalX", "MoveLocalY", "MoveLocalZ"}};
  return Add(o.Get(), nullptr, MakeLerp(end, read, write), duration, kNames[local ? 1 : 0][axis]);
}

Tween TweenSystem::MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, false, end, duration); }
Tween TweenSystem::MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, false, end, duration); }
Tween TweenSystem::MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, false, end, duration); }
Tween TweenSystem::MoveLocalX(Transform& t, float end, float duration) { return MoveAxis(t, 0, true, end, duration); }
Tween TweenSystem::MoveLocalY(Transform& t, float end, float duration) { return MoveAxis(t, 1, true, end, duration); }
Tween TweenSystem::MoveLocalZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, true, end, duration); }

Tween TweenSystem::MoveBy(Transform& transform, const Vec3& offset, float duration) {
  Ref<SceneObject> o(&transform.object());
  // `d` is the change since the last step, not the whole offset. An offset of 10 at e = 0.75 and
  // then 1 adds 7.5 and then 2.5. When a Restart loop wraps, e falls and `d` turns negative, which
  // takes the object back.
  return Add(o.Get(), nullptr, MakeOffset(offset, [o](const Vec3& d) { o->transform().Translate(d); }), duration,
             "MoveBy");
}

Tween TweenSystem::MoveLocalBy(Transform& transform, const Vec3& offset, float duration) {
  Ref<SceneObject> o(&transform.object());
  auto add = [o](const Vec3& d) {
    Transform& t = o->transform();
    // Adding to the current local position, not to a remembered start, keeps what other tweens or
    // code moved in the same frame.
    t.SetLocalPosition(t.localPosition() + d);
  };
  return Add(o.Get(), nullptr, MakeOffset(offset, add), duration, "MoveLocalBy");
}

Tween TweenSystem::Scale(Transform& transform, const Vec3& end, float duration) {
  Ref<SceneObject> o(&transform.object());
  // Easings that overshoot carry the scale past `end`: going from 1 to 0, an e of 1.1 writes -0.1,
  // which mirrors the object for a moment.
  return Add(
      o.Get(), nullptr,
      MakeLerp(
          end, [o] { return o->transform().localScale(); }, [o](const Vec3& s) { o->transform().SetLocalScale(s); }),
      duration, "Scale");
}

Tween TweenSystem::Scale(Transform& transform, float end, float duration) {
  // Each axis still starts from its own scale, so (1, 2, 1) going to 3 grows unevenly and becomes
  // uniform only at the end.
  return Scale(transform, Vec3(end), duration);
}

Tween TweenSystem::Rotate(Transform& transform, const Quat& end, float duration) {
  Ref<SceneObject> o(&transform.object());
  // `end` is normalised because Mix returns it untouched at e = 1, so a quaternion of another
  // length would go straight into the transform.
  return Add(o.Get(), nullptr,
             MakeLerp(
                 glm::normalize(end), [o] { return o->transform().rotation(); },
                 [o](const Quat& q) { o->transform().SetRotation(q); }),
             duration, "Rotate");
}

Tween TweenSystem::Rotate(Transform& transform, const Vec3& endDegrees, float duration) {
  // The angles become a single orientation, so whole turns are lost: from no rotation, 270 about
  // one axis turns 90 the other way, and 360 shows no turn.
  return Rotate(transform, EulerDegrees(endDegrees), duration);
}

Tween TweenSystem::RotateLocal(Transform& transform, const Quat& end, float duration) {
  Ref<SceneObject> o(&transform.object());
  return Add(o.Get(), nullptr,
             MakeLerp(
                 glm::normalize(end), [o] { return o->transform().localRotation(); },
                 [o](const Quat& q) { o->transform().SetLocalRotation(q); }),
             duration, "RotateLocal");
}

Tween TweenSystem::RotateLocal(Transform& transform, const Vec3& endDegrees, float duration) {
  return RotateLocal(transform, EulerDegrees(endDegrees), duration);
}

// Punches have their own decaying envelope, so they ease linearly unless told otherwise.
Tween TweenSystem::PunchPosition(Transform& transform, const Vec3& amount, float duration, int vibrato,
                                 float elasticity) {
  Ref<SceneObject> o(&transform.object());
  auto read = [o] { return o->transform().localPosition(); };
  // Every write starts from the position read at Begin, so whatever another tween adds to the
  // local position meanwhile is overwritten.
  auto write = [o](const Vec3& start, const Vec3& offset) { o->transform().SetLocalPosition(start + offset); };
  // Vec3 is named because the start's type appears in no parameter of MakePunch. With amount 1,
  // vibrato 1 and elasticity 0.5, the offset is 0.75 at e = 0.25 and -0.125 at e = 0.75.
  return Add(o.Get(), nullptr,
             MakePunch<Vec3>(amount, CheckedVibrato(vibrato), CheckedElasticity(elasticity), read, write), duration,
             "PunchPosition", Ease::Linear);
}

Tween TweenSystem::PunchScale(Transform& transform, const Vec3& amount, float duration, int vibrato, float elasticity) {
  Ref<SceneObject> o(&transform.object());
  auto read = [o] { return o->transform().localScale(); };
  // The offset is added, not multiplied: a scale of 2 punched by 0.5 stays below 2.5.
  auto write = [o](const Vec3& start, const Vec3& offset) { o->transform().SetLocalScale(start + offset); };
  return Add(o.Get(), nullptr,
             MakePunch<Vec3>(amount, CheckedVibrato(vibrato), CheckedElasticity(elasticity), read, write), duration,
             "PunchScale", Ease::Linear);
}

Tween TweenSystem::PunchRotation(Transform& transform, const Vec3& amountDegrees, float duration, int vibrato,
                                 float elasticity) {
  Ref<SceneObject> o(&transform.object());
  auto read = [o] { return o->transform().localRotation(); };
  // The swing is computed in degrees and only then made a rotation, so amounts above 180 are not
  // shortened. Multiplying on the right turns about the start's own axes.
  auto write = [o](const Quat& start, const Vec3& offset) {
    // A zero offset writes the start itself, not start × identity, so the end is the start exactly.
    o->transform().SetLocalRotation(offset == Vec3(0) ? start : start * EulerDegrees(offset));
  };
  return Add(o.Get(), nullptr,
             MakePunch<Quat>(amountDegrees, CheckedVibrato(vibrato), CheckedElasticity(elasticity), read, write),
             duration, "PunchRotation", Ease::Linear);
}

}  // namespace sf
