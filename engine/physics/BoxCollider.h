// BoxCollider: a box volume, `size` long along the object's own axes, around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace sf {

class BoxCollider : public Collider {
 public:
  /// Registers the prefab fields "trigger", "center" and "size".
  static void Describe(ComponentType& type);

  /// Full lengths along x, y and z before the object's scale (1, 1, 1 by default).
  const Vec3& size() const { return size_; }
  /// Negative or non-finite lengths are refused with a warning.
  void SetSize(const Vec3& size);

  ColliderShape LocalShape() const override;

 protected:
  void SanitizeFields() override;

 private:
  Vec3 size_{1};
};

}  // namespace sf
