// Transform: where a scene object is, relative to its parent, and its place among its siblings.
// World placement is derived from the chain of parents and kept: each world value (matrix, its
// inverse, position, rotation, scale) is worked out when first read after a change of the
// transform or of an ancestor, with exactly the arithmetic a fresh walk up the chain would do, and
// read from the cache until the next change. A change marks the transform and every descendant
// stale (it stops at one already stale: the ones below it are too).
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace sf {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return object_; }

  // --- local placement (relative to the parent) ---
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerDegrees() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerDegrees(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  // --- world placement ---
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerDegrees() const { return ToEulerDegrees(rotation()); }
  void SetEulerDegrees(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
  /// World scale, ignoring shear.
  Vec3 worldScale() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 ToWorldPoint(const Vec3& local) const;
  Vec3 ToLocalPoint(const Vec3& world) const;
  Vec3 ToWorldDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  /// Turns so that forward points at `target` (up is world up).
  void LookAt(const Vec3& target);

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  /// Moves under `parent` (nullptr: a root). With keepWorld the world placement stays as it was.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* ChildAt(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int indexInParent() const;
  void SetIndexInParent(int index);
  /// Moves to the end of the parent's children (drawn last, over its siblings).
  void MoveToLast();
  void MoveToFirst() { SetIndexInParent(0); }
  /// Finds a descendant by a path of names ("Panel/Button"); nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  /// Bumped on every change of this transform's placement or parent (not of its ancestors').
  unsigned version() const { return version_; }
  /// Bumped on every change of any transform's placement or parent: a module that mirrors
  /// transforms (physics) skips re-reading them all when nothing anywhere has moved.
  static unsigned long long changeStamp() { return changeStamp_; }
  /// How many of the latest changes ChangedAt remembers.
  static constexpr unsigned kRecentChanges = 16384;
  /// The transform whose change moved changeStamp() from `stamp` to `stamp` + 1, when that is one
  /// of the latest kRecentChanges changes; nullptr otherwise. Lets a mirror re-read only what
  /// moved. The transform may have been destroyed since: compare the pointer, never follow it.
  static const Transform* ChangedAt(unsigned long long stamp);

 private:
  friend class Scene;
  std::vector<Transform*>& Siblings();
  void Changed() {
    ++version_;
    recentChanges_[changeStamp_ % kRecentChanges] = this;
    ++changeStamp_;
    MarkStale();
  }
  /// Forgets the world values of this transform and its descendants.
  void MarkStale();
  // Which world values are worked out (bits below); 0: none, and none below this transform either.
  enum : unsigned char { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };
  mutable unsigned char known_ = 0;
  mutable Mat4 world_{1};
  mutable Mat4 inverse_{1};
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  SceneObject& object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  unsigned version_ = 0;
  inline static unsigned long long changeStamp_ = 0;
  inline static const Transform* recentChanges_[kRecentChanges] = {};
};

}  // namespace sf
