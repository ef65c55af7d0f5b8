// RenderSettings: the scene's drawing settings that belong to no one object: the sky material and
// the ambient colour. They are a component on one scene object, so a scene asset may carry its
// own, and they go with the scene: a scene load starts over from the new scene's (or defaults).
//
// Reach them with RenderSettings::Of(runtime): the first RenderSettings in the scene, shown or
// hidden; when there is none, a hidden utility object "RenderSettings" is made to hold one.
// The reference is good for the length of a call (the object may be destroyed at a frame's end):
//   RenderSettings::Of(runtime).SetSkyMaterial(material);
// Main thread only.
#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class Runtime;

class RenderSettings : public Component {
 public:
  /// Name of the object Of() makes when the scene has no settings.
  static constexpr const char* kObjectName = "RenderSettings";

  // --- designer-set ---
  /// Drawn behind everything (null: the camera's clear colour shows).
  std::shared_ptr<const Material> skyMaterial;
  /// Light every surface gets regardless of the lights.
  Color ambientColor{0.45f, 0.47f, 0.52f, 1};

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// The scene's settings (made on first use; see the header comment).
  static RenderSettings& Of(Runtime& runtime);

  /// Sets the sky material (null: none).
  void SetSkyMaterial(std::shared_ptr<const Material> material) { skyMaterial = std::move(material); }
  /// Sets the ambient colour.
  void SetAmbientColor(const Color& color) { ambientColor = color; }
};

}  // namespace sf
