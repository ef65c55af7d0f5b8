#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace sf {

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> m) {
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials.front() = std::move(m);
  }
}

Color MeshRenderer::color() const {
  if (colorOverride) return *colorOverride;
  if (const auto m = material()) return m->color;
  return {};
}

Bounds MeshRenderer::bounds() const { return localBounds().Transformed(transform().LocalToWorld()); }

}  // namespace sf
