/*
 * Chains two scale tweens per animated object: the public methods start the first, and its
 * completion calls the matching underscore method, which starts the second and then runs the
 * caller's callback. Nothing is stored between the stages except what the lambdas capture, so
 * killing either tween ends the whole chain. Each stage looks the tween system up afresh.
 */
#include "game/core/AnimationObjectManager.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace squadfire::Anim {

namespace {

constexpr float kOvershoot = 1.1f;
const sf::Vec3 kZero{0, 0, 0};

// Null when there is no current runtime; callers then return without animating, and onComplete is
// not run.
sf::TweenSystem* Tweens() {
  sf::Runtime* runtime = sf::Runtime::Current();
  return runtime ? &runtime->tweens() : nullptr;
}

// The children active in the hierarchy whose parent is `t` itself, in order. Taken as a copy:
// the callbacks below may reorder or hide children while we walk them.
std::vector<sf::Transform*> ActiveChildren(sf::Transform& t) {
  std::vector<sf::Transform*> out;
  for (sf::Transform* child : t.children()) {
    if (child->object().shown()) out.push_back(child);
  }
  return out;
}

}  // namespace

void AnimationObjectManager::Growth(sf::Transform& transform, const sf::Vec3& targetSize, float duration, bool onParent,
                                    std::function<void()> onComplete) {
  // Shown before the runtime check, so the object appears even if nothing can animate it. Child
  // mode relies on this too: children count as active only while their parent is shown.
  transform.object().SetShown(true);
  sf::TweenSystem* tweens = Tweens();
  if (!tweens) return;
  if (onParent) {
    bool first = true;
    for (sf::Transform* child : ActiveChildren(transform)) {
      // Read before the scale is zeroed below, since this is the size the child grows back to.
      const sf::Vec3 size = child->localScale();
      child->object().SetShown(true);
      child->SetLocalScale(kZero);
      tweens->Kill(*child);
      // Only the first child carries the callback, so three children still give one call. With no
      // active children it is not called at all.
      std::function<void()> cb = first ? onComplete : nullptr;
      first = false;
      // A tween whose object is destroyed is dropped with its completion, so `child` is alive there.
      tweens->Scale(*child, size * kOvershoot, duration).Then([child, size, duration, cb] {
        _Growth(*child, size, duration, cb);
      });
    }
    return;
  }
  if (transform.localScale() == kZero && targetSize == kZero) return;
  transform.SetLocalScale(kZero);
  tweens->Kill(transform);
  sf::Transform* t = &transform;
  // With a target of 2 and a duration of 0.3, the scale reaches 2.2 after 0.3 s and settles at 2
  // after 0.6 s.
  tweens->Scale(transform, targetSize * kOvershoot, duration).Then([t, targetSize, duration, onComplete] {
    _Growth(*t, targetSize, duration, onComplete);
  });
}

void AnimationObjectManager::_Growth(sf::Transform& t, const sf::Vec3& targetSize, float duration,
                                     std::function<void()> onComplete) {
  sf::TweenSystem* tweens = Tweens();
  if (!tweens) return;
  tweens->Scale(t, targetSize, duration).Then([onComplete] {
    if (onComplete) onComplete();
  });
}

void AnimationObjectManager::Shrinked(sf::Transform& transform, float duration, bool onParent,
                                      std::function<void()> onComplete) {
  sf::TweenSystem* tweens = Tweens();
  if (!tweens) return;
  if (onParent) {
    bool first = true;
    for (sf::Transform* child : ActiveChildren(transform)) {
      // Skipped before the first flag is used up, so the callback goes to the first child that
      // really shrinks. If all are at zero, nobody runs it.
      if (child->localScale() == kZero) continue;
      const sf::Vec3 size = child->localScale();
      tweens->Kill(*child);
      std::function<void()> cb = first ? onComplete : nullptr;
      first = false;
      // A duration of 0.4 gives 0.2 s of swelling here, then 0.4 s of shrinking in _Shrinked, 0.6
      // s in total.
      tweens->Scale(*child, size * kOvershoot, duration * 0.5f).Then([child, duration, cb] {
        _Shrinked(*child, duration, true, cb);
      });
    }
    return;
  }
  if (transform.localScale() == kZero) return;
  const sf::Vec3 size = transform.localScale();
  tweens->Kill(transform);
  sf::Transform* t = &transform;
  tweens->Scale(transform, size * kOvershoot, duration * 0.5f).Then([t, duration, onComplete] {
    _Shrinked(*t, duration, false, onComplete);
  });
}

void AnimationObjectManager::_Shrinked(sf::Transform& t, float duration, bool onParent,
                                       std::function<void()> onComplete) {
  sf::TweenSystem* tweens = Tweens();
  if (!tweens) return;
  sf::Transform* target = &t;
  // The callback runs before the hide, so showing this object from inside it has no lasting
  // effect.
  tweens->Scale(t, kZero, duration).Then([target, onParent, onComplete] {
    if (onComplete) onComplete();
    // The callback may have destroyed or re-parented things; hiding is still safe this frame,
    // since destruction waits for the end of the frame.
    target->object().SetShown(false);
    // The parent is looked up on completion, not at the start, so a child moved meanwhile hides
    // its new parent.
    if (onParent && target->parent()) target->parent()->object().SetShown(false);
  });
}

}  // namespace squadfire::Anim
