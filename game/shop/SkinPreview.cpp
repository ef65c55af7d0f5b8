#include "game/shop/SkinPreview.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"

namespace squadfire {

namespace {
// The body has two material slots (skin and clothes share the squad colour).
constexpr std::size_t kBodySlots = 2;
}  // namespace

void SkinPreview::Describe(sf::ComponentType& t) {
  sf::AddField(t, "skinObj", &SkinPreview::skinObj);
  sf::AddField(t, "charRender", &SkinPreview::charRender);
  sf::AddField(t, "charMats", &SkinPreview::charMats);
}

void SkinPreview::SetSkin(int skinIndex) {
  for (const sf::Ref<sf::SceneObject>& hat : skinObj) {
    if (hat) hat->SetShown(false);
  }
  if (skinIndex <= 0) return;
  const auto index = static_cast<std::size_t>(skinIndex);
  if (index >= skinObj.size() || !skinObj[index]) {
    sf::Log::Warning("SkinPreview.SetSkin: no hat " + std::to_string(skinIndex) +
                     " on the model; it stays bare-headed");
    return;
  }
  skinObj[index]->SetShown(true);
}

void SkinPreview::SetSkinColor(int skinIndex) {
  if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= charMats.size() ||
      !charMats[static_cast<std::size_t>(skinIndex)]) {
    sf::Log::Warning("SkinPreview.SetSkinColor: no material for colour " + std::to_string(skinIndex) +
                     "; the model keeps its colour");
    return;
  }
  if (!charRender) {
    sf::Log::Warning("SkinPreview.SetSkinColor: the model has no body renderer");
    return;
  }
  const std::shared_ptr<const sf::Material>& material = charMats[static_cast<std::size_t>(skinIndex)];
  // Both slots always change together: a body with one old slot left would show two colours.
  std::vector<std::shared_ptr<const sf::Material>>& slots = charRender->materials;
  if (slots.size() < kBodySlots) slots.resize(kBodySlots);
  for (std::shared_ptr<const sf::Material>& slot : slots) slot = material;
}

void SkinPreview::Frame() {
  const float degrees = ROTATION_SPEED * runtime().clock().deltaTime();
  // The turn is made in the model's own space about the vector of its world up direction: for the
  // upright models of the rig that is a spin about their vertical axis.
  const sf::Vec3 axis = transform().up();
  const sf::Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  transform().SetLocalRotation(glm::normalize(transform().localRotation() * turn));
}

}  // namespace squadfire
