// CapsuleCollider: a capsule of `radius` and total `height` (caps included) running along one of
// the object's axes through `center`. The height scales with that axis of the lossy scale, the
// radius with the larger of the other two. A height under twice the radius makes a ball.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class CapsuleCollider : public Collider {
 public:
  /// Registers the prefab fields "trigger", "center", "radius", "height" and "direction"
  /// (0 = x, 1 = y, 2 = z).
  static void Describe(ComponentType& type);

  /// Radius before the object's scale (0.5 by default).
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// Total height, caps included, before the object's scale (2 by default).
  float height() const { return height_; }
  void SetHeight(float height);
  /// The object axis the capsule runs along (y by default).
  CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis axis);

  ColliderShape LocalShape() const override;

 protected:
  void SanitizeFields() override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace sf
