/*
 * Computes world placement from local values and the parent chain, and edits the hierarchy.
 * Setters write local values and then call Changed, which logs the change and clears the cached
 * world values below; getters refill them one by one, asking the parent first. World setters
 * convert into the parent's space and go through the local setters. Root transforms have no
 * parent, so Siblings gives them the scene's root list instead.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

std::weak_ptr<const int> LifetimeTokenOf(const Transform* t) { return t->object().Token(); }

const Transform* Transform::ChangedAt(unsigned long long stamp) {
  // With changeStamp_ at 20000, stamps 3616 to 19999 can be answered; the slot of 3615 has been
  // overwritten by change 19999.
  if (stamp >= changeStamp_ || changeStamp_ - stamp > kRecentChanges) return nullptr;
  return recentChanges_[stamp % kRecentChanges];
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed();
}

void Transform::MarkStale() {
  // This holds because a world getter fills a value in the parent before its own, so a transform
  // with a known value never sits under one with none.
  if (known_ == 0) return;  // stale already, and so is everything below
  known_ = 0;
  for (Transform* child : children_) child->MarkStale();
}

Mat4 Transform::LocalToWorld() const {
  if (!(known_ & kMatrix)) {
    const Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::toMat4(localRotation_) * glm::scale(Mat4(1), localScale_);
    // Scale applies first, then rotation, then translation: with scale 2 and position x = 10,
    // unrotated, a local x of 1 lands at 12 in the parent.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    known_ |= kMatrix;
  }
  return world_;
}

Mat4 Transform::WorldToLocal() const {
  if (!(known_ & kInverse)) {
    inverse_ = glm::inverse(LocalToWorld());
    known_ |= kInverse;
  }
  return inverse_;
}

Vec3 Transform::position() const {
  if (!(known_ & kPosition)) {
    worldPosition_ = parent_ ? parent_->ToWorldPoint(localPosition_) : localPosition_;
    known_ |= kPosition;
  }
  return worldPosition_;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->ToLocalPoint(p) : p); }

Quat Transform::rotation() const {
  if (!(known_ & kRotation)) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    known_ |= kRotation;
  }
  return worldRotation_;
}

// World rotation is parent * local, so the parent's inverse goes on the left to recover the local
// part.
void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

Vec3 Transform::worldScale() const {
  if (!(known_ & kScale)) {
    worldScale_ = parent_ ? parent_->worldScale() * localScale_ : localScale_;
    known_ |= kScale;
  }
  return worldScale_;
}

Vec3 Transform::ToWorldPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }

Vec3 Transform::ToLocalPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }

void Transform::LookAt(const Vec3& target) {
  const Vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction to normalize, so the rotation is
  // kept.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), kUp));
}

std::vector<Transform*>& Transform::Siblings() { return parent_ ? parent_->children_ : object_.scene().roots_; }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the walks up through parent_ and down through children_ endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("cannot parent \"" + object_.name() + "\" under itself or its own descendant");
    return;
  }
  // Read before parent_ changes, since these values derive from the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 keptScale = worldScale();
  // Siblings() follows parent_, so the old list must be fetched before the assignment below.
  auto& old = Siblings();
  old.erase(std::remove(old.begin(), old.end(), this), old.end());
  parent_ = parent;
  Siblings().push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->worldScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent's scale is
    // 0 gets 0 instead of a division by zero.
    SetLocalScale(Vec3(ps.x != 0 ? keptScale.x / ps.x : 0, ps.y != 0 ? keptScale.y / ps.y : 0,
                       ps.z != 0 ? keptScale.z / ps.z : 0));
  }
  // Without keepWorld no setter has run, so this call is what marks the subtree stale under its
  // new parent.
  Changed();
  object_.RefreshActive(parent_ ? parent_->object().shown() : true);
}

Transform* Transform::ChildAt(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::indexInParent() const {
  auto& sib = const_cast<Transform*>(this)->Siblings();
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetIndexInParent(int index) {
  auto& sib = Siblings();
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal: among three siblings MoveToLast passes 3, which becomes 2, the end
  // of the shortened list.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::MoveToLast() { SetIndexInParent(static_cast<int>(Siblings().size())); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with a matching name is taken and there is no backtracking: a later namesake
    // is not tried if the rest of the path fails.
    for (Transform* c : at->children_) {
      if (c->object().name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace sf
