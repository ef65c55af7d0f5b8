// Gunfire: the part of a shot that is only seen — a bullet from the session manager's template
// flying at the target, and the muzzle flash under the shooter. The hit itself is the shooter's
// own message ("Die", "Shot"), dealt at once. Shared by the leader, the soldiers and the enemies.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace squadfire {

/// How long a muzzle flash stays, in seconds of game time.
inline constexpr float kGunfireSeconds = 1;

/// Fires from `muzzle` (or the shooter's own position) at `target`; `who` names the shooter in the
/// warning when there is no bullet template. Returns the bullet, or nullptr.
sf::SceneObject* FireForShow(sf::Component& shooter, sf::Transform* muzzle, sf::Transform& target,
                             std::string_view who);

}  // namespace squadfire
