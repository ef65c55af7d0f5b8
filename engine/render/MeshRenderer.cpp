/*
 * Binds a mesh renderer's fields to prefab JSON and derives what is drawn from them: the main
 * material, the effective colour and the world box.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Fields.h"
#include "engine/render/EnumField.h"
#include "engine/render/RenderFieldForms.h"
#include "engine/scene/Transform.h"

namespace sf {

void MeshRenderer::Describe(ComponentType& type) {
  // Primitive names are Primitive.h's own, so a new primitive is nameable in prefabs at once.
  std::vector<EnumName<Primitive>> primitives;
  // Covers values 0 to 5, which relies on the enumerators being contiguous and Quad being the
  // last.
  for (int i = 0; i <= static_cast<int>(Primitive::Quad); ++i) {
    const auto p = static_cast<Primitive>(i);
    primitives.push_back({PrimitiveName(p), p});
  }
  AddEnumField(type, "primitive", &MeshRenderer::primitive, std::move(primitives));
  AddField(type, "mesh", &MeshRenderer::meshPath);
  AddCustomField(type, "meshBounds", &MeshRenderer::meshBounds, &ReadBounds);
  AddField(type, "materials", &MeshRenderer::materials);
  AddCustomField(type, "colorOverride", &MeshRenderer::colorOverride, &ReadOptionalColor);
}

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> m) {
  // Only the first slot changes; materials of further sub-meshes stay as they are.
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials.front() = std::move(m);
  }
}

Color MeshRenderer::color() const {
  if (colorOverride) return *colorOverride;
  // A null first entry falls through to the default colour, just as an empty list does.
  if (const auto m = material()) return m->color;
  return {};
}

Bounds MeshRenderer::bounds() const { return localBounds().Transformed(transform().LocalToWorld()); }

}  // namespace sf
