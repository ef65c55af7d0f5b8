// GetSkin: the turning reward model behind the win screen, wearing the next treasure hat to be
// earned. The session's start-up creates it once from the reward-hat rig; the win screen asks it to
// show the right hat whenever it shows the treasure progress. It turns on its own, every frame, in
// game time. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {

class GetSkin : public sf::Component {
 public:
  /// Degrees per second of the spin.
  static constexpr float ROTATION_SPEED = 50;

  /// The hat models in the order hats are earned: entry k shows when k hats have been earned.
  std::vector<sf::Ref<sf::SceneObject>> skins;

  /// Hides every hat model and shows the entry for the profile's TotalSkin (none when the rig has
  /// no such entry, with a warning).
  void ChangeSkin();

  /// Turns the rig about the world's vertical axis.
  void Frame() override;
  /// Declares the fields the rig's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
