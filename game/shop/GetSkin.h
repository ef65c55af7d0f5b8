// GetSkin: the rotating reward model behind the win screen that shows the next treasure hat.
// PLACEHOLDER: the skin-presentation work fills the class in; the session manager only finds it in
// the reward rig it creates at start-up.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {

class GetSkin : public sf::Component {
 public:
  /// The hat models in the order hats are earned: entry k shows when k hats have been earned.
  std::vector<sf::Ref<sf::SceneObject>> skins;

  /// Declares the fields the rig's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
