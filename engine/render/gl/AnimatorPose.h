// AnimatorPose: the procedural poses an animator state may name ("fall", "hop", "bob", "recoil";
// see engine/animation/AnimatorController.h), and this frame's posed objects. A pose is a matrix
// in the animated object's own space (origin at its feet, facing +Z); the renderer puts it between
// the object's world placement and the drawing of every renderer below it, so soldiers fall, hop
// and bob on screen while their transforms and colliders stay exactly where the game put them.
//
// No GL here, so poses are tested headless. Main thread only (it reads the scene).
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Math.h"

namespace sf {
class Animator;
class Scene;
class Transform;
}  // namespace sf

namespace sf::gl {

/// Seconds a "fall" takes to go from standing to lying.
inline constexpr float kFallSeconds = 0.35f;

/// The pose of `state` at `time` seconds into its pass, in the animated object's own space;
/// identity for a state without a pose.
Mat4 PoseMatrix(const AnimatorState& state, float time);

/// The posed objects of one frame: for each live animator whose current state has a pose, the
/// world-space matrix that moves the drawing of its subtree.
class AnimatorPoses {
 public:
  /// Finds this frame's posed animators in `scene`.
  void Collect(const Scene& scene);
  /// Whether no object is posed this frame (drawing then costs nothing extra).
  bool empty() const { return roots_.empty(); }
  /// Objects posed this frame.
  std::size_t size() const { return roots_.size(); }
  /// `model` (the world matrix of something drawn on `transform`) moved by the pose of every posed
  /// object from `transform` up to its root, the nearest first.
  Mat4 Apply(const Transform& transform, const Mat4& model) const;

 private:
  /// Where `t`'s pose is in roots_, if it is posed this frame.
  std::optional<std::size_t> IndexOf(const Transform* t) const;
  std::vector<std::pair<const Transform*, Mat4>> roots_;  // sorted by transform, for a binary search
  std::vector<Animator*> animators_;
  // The poses above the parent of the last transform asked about, nearest first, as indexes into
  // roots_: the renderers of one object come one after another and share them. Collect forgets
  // it, because it belongs to the list Collect rebuilds; a checked build (_GLIBCXX_ASSERTIONS)
  // stops on an index that outlived its list.
  struct Above {
    bool valid = false;
    const Transform* parent = nullptr;
    std::vector<std::size_t> above;
  };
  mutable Above last_;
};

}  // namespace sf::gl
