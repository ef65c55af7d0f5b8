// Makes the Bullet shape of a scaled collider volume. Internal to engine/physics.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/internal/WorldShape.h"

namespace sf::detail {

/// A new Bullet shape of exactly the volume of `shape` (margins kept inside the volume).
std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& shape);

}  // namespace sf::detail
