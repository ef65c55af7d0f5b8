// Grouping renderers. A mesh asset the renderer cannot load yet stands in as a cube the size of
// its designer-set bounds, so a level built with one still shows where the thing is.
#include "engine/render/gl/InstanceBatches.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace sf::gl {
namespace {

/// The six planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside) of a view-projection's
/// frustum: rows of the matrix added to or taken from its last row.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

/// Whether the box of `local` placed by `model` lies wholly outside one of the planes.
bool OutOfView(const std::array<Vec4, 6>& planes, const Mat4& model, const Bounds& local) {
  const Vec3 centre = Vec3(model * Vec4(local.center, 1));
  // The world box around the turned and scaled local box.
  const Vec3 e = local.extents;
  const Vec3 extents = glm::abs(Vec3(model[0])) * e.x + glm::abs(Vec3(model[1])) * e.y + glm::abs(Vec3(model[2])) * e.z;
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    const float reach = glm::dot(glm::abs(n), extents);
    if (glm::dot(n, centre) + p.w < -reach) return true;
  }
  return false;
}

}  // namespace

SurfaceShader SurfaceShaderOf(const Material* material) {
  return material != nullptr && material->shader == "Water" ? SurfaceShader::Water : SurfaceShader::Lit;
}

std::size_t InstanceBatches::instanceCount() const {
  std::size_t n = 0;
  for (const InstanceBatch& b : batches_) n += b.instances.size();
  return n;
}

void InstanceBatches::Collect(const Scene& scene, const Mat4* viewProjection, SceneObject* subject) {
  culled_ = 0;
  std::array<Vec4, 6> planes{};
  if (viewProjection != nullptr) planes = FrustumPlanes(*viewProjection);
  for (InstanceBatch& b : batches_) {
    b.instances.clear();
    spare_.push_back(std::move(b));
  }
  batches_.clear();
  poses_.Collect(scene);

  if (subject != nullptr) {
    renderers_ = subject->GetAllBelow<MeshRenderer>();
  } else {
    scene.All(renderers_);
  }
  for (MeshRenderer* renderer : renderers_) {
    if (!renderer->Live()) continue;
    const std::shared_ptr<const Material> material = renderer->material();
    const SurfaceShader shader = SurfaceShaderOf(material.get());
    const Material* key = shader == SurfaceShader::Water ? material.get() : nullptr;

    Mat4 model = poses_.Apply(renderer->transform(), renderer->transform().LocalToWorld());
    Primitive primitive = renderer->primitive;
    if (renderer->usesMeshAsset()) {
      const Bounds box = renderer->meshBounds;
      model = glm::scale(glm::translate(model, box.center), box.size());
      primitive = Primitive::Cube;
    }
    if (viewProjection != nullptr && OutOfView(planes, model, PrimitiveBounds(primitive))) {
      ++culled_;
      continue;
    }
    const Color c = renderer->color();

    // A linear search: a scene has a handful of groups, far fewer than renderers.
    InstanceBatch* batch = nullptr;
    for (InstanceBatch& b : batches_) {
      if (b.primitive == primitive && b.shader == shader && b.material == key) {
        batch = &b;
        break;
      }
    }
    if (batch == nullptr) {
      if (spare_.empty()) {
        batches_.emplace_back();
      } else {
        batches_.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      batch = &batches_.back();
      batch->primitive = primitive;
      batch->shader = shader;
      batch->material = key;
    }
    batch->instances.push_back({model, Vec4(c.r, c.g, c.b, c.a)});
  }
}

}  // namespace sf::gl
