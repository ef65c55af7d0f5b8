// PlayerControl: the squad controller of a level (it scrolls the road, steers the squad and shows
// the soldier count). PLACEHOLDER: only what the level set-up calls exists yet; each operation just
// writes a debug log line until the squad work fills the class in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Vesk.h"

namespace squadfire {

class PlayerControl : public sf::Component {
 public:
  /// Shows the number of soldiers (the bodies besides the leader).
  sf::Ref<sf::Text> troopCount;
  /// The squad's bodies; element 0 is the leader's.
  std::vector<sf::Ref<sf::RigidBody>> rb;
  /// Not used.
  float swipeSpeed = 0;
  /// Rate of the steering smoothing, per second.
  float runSpeed = 0;
  /// Not used.
  float velocity = 0;
  /// Speed of the road in units per second; 0 or less while the squad stops to fight.
  float roadSpeed = 0;
  /// The level's road, the parent of everything the squad passes; set by the level controller.
  sf::Ref<sf::Transform> road;
  /// The count bubble; this component positions its parent.
  sf::Ref<sf::Image> bubble;
  /// One bubble picture per colour index.
  std::vector<std::shared_ptr<const sf::Sprite>> bubbleSpr;
  /// Not used.
  std::shared_ptr<const sf::Prefab> ally;

  /// Shows the count bubble of colour `id`.
  void ChangeBubble(int id) { Vesk::Log("PlayerControl.ChangeBubble " + std::to_string(id)); }

  /// Declares the fields the squad's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
