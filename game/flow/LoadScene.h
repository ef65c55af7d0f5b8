// LoadScene: sits in the game's first scene and replaces it with the play scene (number 1) before
// its first frame. The load itself happens at the end of that frame (the engine's scene rule).
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class LoadScene : public sf::Component {
 public:
  /// The play scene's number in the build order.
  static constexpr int kPlayScene = 1;

  /// Asks for the play scene.
  void Started() override;
};

}  // namespace squadfire
