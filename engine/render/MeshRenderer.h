// MeshRenderer: draws a mesh on its object with its materials. The mesh is a built-in primitive,
// or a mesh asset named by path (drawn once the renderer can load meshes; until then it stands in
// as its designer-set bounds). Data only: the window's renderer reads it each frame and draws the
// renderers that are Live() (object shown and renderer visible).
//
// A colour override tints this one renderer without a new material (one soldier in a squad), so
// materials stay shared and immutable. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/math/Bounds.h"
#include "engine/render/Primitive.h"
#include "engine/scene/Component.h"

namespace sf {

class MeshRenderer : public Component {
 public:
  // --- designer-set ---
  /// The built-in mesh drawn when meshPath is empty.
  Primitive primitive = Primitive::Cube;
  /// Asset path of a mesh to draw instead of the primitive (empty: the primitive).
  std::string meshPath;
  /// The box around the mesh asset in its own space (unused for primitives, whose size is known).
  Bounds meshBounds{Vec3(0), Vec3(0.5f)};
  /// One material per sub-mesh; the first is the main one. Null entries draw with the default.
  std::vector<std::shared_ptr<const Material>> materials;
  /// Drawn instead of the material's colour when set.
  std::optional<Color> colorOverride;

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// The first material (null when there is none).
  std::shared_ptr<const Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  /// Replaces the first material (adds it when there is none).
  void SetMaterial(std::shared_ptr<const Material> material);

  /// Shows the primitive and forgets any mesh asset.
  void SetPrimitive(Primitive p) {
    primitive = p;
    meshPath.clear();
  }
  /// Whether a mesh asset, not a primitive, is drawn.
  bool usesMeshAsset() const { return !meshPath.empty(); }

  /// The colour drawn: the override, else the main material's, else white.
  Color color() const;
  /// Tints this renderer only.
  void SetColor(const Color& c) { colorOverride = c; }
  /// Back to the material's colour.
  void ResetColor() { colorOverride.reset(); }

  /// Whether it is drawn when its object is shown (the same switch as enabled()).
  bool visible() const { return enabled(); }
  void SetVisible(bool visible) { SetEnabled(visible); }

  /// The box around the mesh in its own space.
  Bounds localBounds() const { return usesMeshAsset() ? meshBounds : PrimitiveBounds(primitive); }
  /// The world-aligned box around the mesh as the transform places, turns and scales it.
  Bounds bounds() const;
};

}  // namespace sf
