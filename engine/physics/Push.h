// Push: how RigidBody::ApplyPush reads its vector.
#pragma once

namespace sf {

/// Force: newtons over the next step. Acceleration: m/s² over the next step, whatever the mass.
/// Impulse: newton-seconds, at once. VelocityChange: m/s, at once, whatever the mass.
enum class Push { Force, Acceleration, Impulse, VelocityChange };

}  // namespace sf
