// InstanceBatches: this frame's mesh renderers sorted into groups that one instanced draw call
// each can draw: same mesh, same surface shader (and, for water, the same material, whose deep
// colour is a per-draw value). Each instance carries its model matrix and its colour. No GL here,
// so the grouping is tested headless; the scene renderer uploads the groups.
//
// Groups come in the order their first renderer was created and instances in creation order, so
// two runs draw exactly the same thing. The batch set keeps its vectors from frame to frame to
// avoid reallocating for a squad of hundreds. Main thread only.
//
// Out-of-view culling tests each renderer's world box against the view's six planes; a box that
// straddles a plane is kept, so nothing visible is ever dropped (some invisible boxes are drawn).
//
// A renderer below an object whose animator plays a posed state is drawn posed (AnimatorPose.h):
// its model matrix, and so its culling box, is moved by the pose.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/math/Math.h"
#include "engine/render/Primitive.h"
#include "engine/render/gl/AnimatorPose.h"

namespace sf {
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace sf

namespace sf::gl {

/// How a group's surface is shaded.
enum class SurfaceShader { Lit, Water };

/// What the GPU reads per instance (attributes 2..6 of the surface programs).
struct InstanceData {
  Mat4 model{1};
  Vec4 color{1};
};
static_assert(sizeof(InstanceData) == 80, "the instance attributes expect a tight 80-byte layout");

/// Renderers drawn by one call.
struct InstanceBatch {
  Primitive primitive = Primitive::Cube;
  SurfaceShader shader = SurfaceShader::Lit;
  /// The material whose per-draw values the group uses (water only; null otherwise).
  const Material* material = nullptr;
  std::vector<InstanceData> instances;
};

/// The shader a material asks for: "Water" is water, everything else is lit.
SurfaceShader SurfaceShaderOf(const Material* material);

class InstanceBatches {
 public:
  /// Rebuilds the groups from every live mesh renderer of `scene`. With `viewProjection`, renderers
  /// whose box lies wholly outside that view are left out (the road behind the camera, the far
  /// stretch beyond it). With `subject`, only the renderers below that object (itself included).
  void Collect(const Scene& scene, const Mat4* viewProjection = nullptr, SceneObject* subject = nullptr);
  /// Renderers the last Collect left out as out of view.
  std::size_t culledCount() const { return culled_; }
  /// Groups with at least one instance, in draw order.
  const std::vector<InstanceBatch>& batches() const { return batches_; }
  /// Instances over all groups.
  std::size_t instanceCount() const;
  /// The objects the last Collect drew posed.
  const AnimatorPoses& poses() const { return poses_; }

 private:
  std::vector<InstanceBatch> batches_;
  std::vector<InstanceBatch> spare_;      // emptied groups kept for their capacity
  std::vector<MeshRenderer*> renderers_;  // this frame's, from the scene's list of them
  AnimatorPoses poses_;
  std::size_t culled_ = 0;
};

}  // namespace sf::gl
