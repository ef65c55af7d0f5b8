// SkinPreview: one of the shop's two turning character models, wearing the hat or the colour the
// player is looking at. The shop slides the models in and out with its tabs and dresses them when
// something is equipped; the model turns on its own, every frame, in game time (a paused game
// stops it).
//
// The session's start-up creates both from the shop preview rig (child 0 the hat preview, child 1
// the colour preview). A hat index or colour number the model has no object or material for is a
// warning and leaves the model as it is. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {

class SkinPreview : public sf::Component {
 public:
  /// Degrees per second of the spin.
  static constexpr float ROTATION_SPEED = 50;

  /// The hat objects on the model, by hat number; entry 0 (the bare head) is not used.
  std::vector<sf::Ref<sf::SceneObject>> skinObj;
  /// The model's body renderer, with two material slots.
  sf::Ref<sf::MeshRenderer> charRender;
  /// One material per colour number.
  std::vector<std::shared_ptr<const sf::Material>> charMats;

  /// Hides every hat, then shows hat `skinIndex` (0: bare-headed).
  void SetSkin(int skinIndex);
  /// Puts colour `skinIndex` on both material slots of the body.
  void SetSkinColor(int skinIndex);

  /// Turns the model about its own up direction.
  void Frame() override;
  /// Declares the fields the rig's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
