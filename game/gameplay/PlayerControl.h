// PlayerControl: the squad controller of a level (it scrolls the road, steers the squad and shows
// the soldier count). PLACEHOLDER: only what the level set-up calls exists yet; each operation just
// writes a debug log line until the squad work fills the class in.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/core/Vesk.h"

namespace squadfire {

class PlayerControl : public sf::Component {
 public:
  /// The level's road, the parent of everything the squad passes; set by the level controller.
  sf::Ref<sf::Transform> road;

  /// Shows the count bubble of colour `id`.
  void ChangeBubble(int id) { Vesk::Log("PlayerControl.ChangeBubble " + std::to_string(id)); }
};

}  // namespace squadfire
