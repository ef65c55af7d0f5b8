#include "engine/physics/internal/ShapeFactory.h"

#include <algorithm>

namespace sf::detail {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& shape) {
  switch (shape.kind) {
    case ColliderKind::Box: {
      auto box = std::make_unique<btBoxShape>(btVector3(shape.half.x, shape.half.y, shape.half.z));
      // Bullet keeps a box's margin inside its extents; a margin thicker than half the box would
      // turn it inside out, so thin boxes get a thinner margin.
      const float thinnest = std::min({shape.half.x, shape.half.y, shape.half.z});
      box->setMargin(std::min(0.04f, thinnest * 0.5f));
      return box;
    }
    case ColliderKind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
    case ColliderKind::Capsule: {
      // btCapsuleShape(r, h) is a cylinder of height h between two caps of radius r.
      const float cylinder = shape.halfSegment * 2;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

}  // namespace sf::detail
