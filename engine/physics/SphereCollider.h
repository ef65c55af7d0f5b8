// SphereCollider: a ball of `radius` around `center`. Under a non-uniform scale it grows by the
// largest axis of the object's lossy scale, staying a ball.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class SphereCollider : public Collider {
 public:
  /// Registers the prefab fields "trigger", "center" and "radius".
  static void Describe(ComponentType& type);

  /// Radius before the object's scale (0.5 by default).
  float radius() const { return radius_; }
  /// Negative or non-finite radii are refused with a warning.
  void SetRadius(float radius);

  ColliderShape LocalShape() const override;

 protected:
  void SanitizeFields() override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sf
