// SkinPreview: a rotating character model in the shop wearing the hat or colour being looked at.
// PLACEHOLDER: the skin-presentation work fills the class in; the session manager only finds the
// two previews in the shop rig it creates at start-up.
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
  /// The hat objects on the model, by hat number; entry 0 (the bare head) is not used.
  std::vector<sf::Ref<sf::SceneObject>> skinObj;
  /// The model's body renderer, with two material slots.
  sf::Ref<sf::MeshRenderer> charRender;
  /// One material per colour number.
  std::vector<std::shared_ptr<const sf::Material>> charMats;

  /// Declares the fields the rig's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
