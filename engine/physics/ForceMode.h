// ForceMode: how RigidBody::AddForce reads its vector.
#pragma once

namespace sf {

/// Force: newtons over the next step. Acceleration: m/s² over the next step, whatever the mass.
/// Impulse: newton-seconds, at once. VelocityChange: m/s, at once, whatever the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace sf
