#include "game/gameplay/Road.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace squadfire {

namespace {

// Placements are worked out in double and stored as float, the way a stage file's numbers are
// read, so a built road stands exactly where the same numbers written out would put it.
sf::Vec3 At(double x, double y, double z) {
  return sf::Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace

void Road::Describe(sf::ComponentType& t) {
  sf::AddField(t, "length", &Road::length, kLengthRange);
  sf::AddField(t, "start", &Road::start, kStartRange);
  sf::AddField(t, "dashesEnd", &Road::dashesEnd, kDashesEndRange);
  sf::AddField(t, "surface", &Road::surface);
  sf::AddField(t, "kerbLeft", &Road::kerbLeft);
  sf::AddField(t, "kerbRight", &Road::kerbRight);
  sf::AddField(t, "dash", &Road::dash);
}

void Road::Created() {
  if (!(length > 0)) {
    sf::Log::Warning("Road on \"" + object().name() + "\" has no positive length; it lays no surface");
    return;
  }
  sf::AssetStore& assets = runtime().assets();
  const auto material = [&](const std::shared_ptr<const sf::Material>& set, const char* name) {
    return set ? set : assets.Load<sf::Material>(std::string("Materials/World/") + name);
  };
  const double along = length;
  const double middle = start + along / 2;
  int index = 0;
  // Each part goes before the children the stage placed on the road, in the order listed here.
  const auto part = [&](const char* name, sf::Vec3 position, sf::Vec3 scale,
                        const std::shared_ptr<const sf::Material>& look) -> sf::SceneObject& {
    sf::SceneObject& made = scene().CreateObject(name, &transform());
    made.transform().SetIndexInParent(index++);
    made.transform().SetLocalPosition(position);
    made.transform().SetLocalScale(scale);
    if (look) made.Attach<sf::MeshRenderer>()->materials = {look};
    return made;
  };
  const double kerbX = kWidth / 2 + 0.15;
  part("Surface", At(0, -0.1, middle), At(kWidth, 0.2, along), material(surface, "Road"));
  part("KerbLeft", At(-kerbX, 0.05, middle), At(0.3, 0.3, along), material(kerbLeft, "KerbRed"));
  part("KerbRight", At(kerbX, 0.05, middle), At(0.3, 0.3, along), material(kerbRight, "Kerb"));
  sf::SceneObject& dashes = part("Dashes", sf::Vec3(0), sf::Vec3(1), nullptr);
  const std::shared_ptr<const sf::Material> dashLook = material(dash, "RoadDash");
  // Code may set the fields past what a stage file may: the dashes stay within the longest road.
  const double lastDash = std::min<double>(dashesEnd, kDashesEndRange.most);
  for (int i = 0; i * kDashSpacing < lastDash; ++i) {
    sf::SceneObject& one = scene().CreateObject("Dash" + std::to_string(i), &dashes.transform());
    one.transform().SetLocalPosition(At(0, 0.005, i * kDashSpacing));
    one.transform().SetLocalScale(At(0.25, 0.01, 2));
    one.Attach<sf::MeshRenderer>()->materials = {dashLook};
  }

  // The ground gets its size before it joins the physics world, as if the stage had written it.
  sf::BoxCollider* ground = object().Get<sf::BoxCollider>();
  if (!ground) {
    ground = static_cast<sf::BoxCollider*>(object().AttachOfType(sf::TypeOf<sf::BoxCollider>(), /*runCreated=*/false));
    ground->SetSize(At(kWidth, 0.4, along));
    ground->SetCenter(At(0, -0.2, middle));
    object().CompleteCreation(*ground);
  } else {
    ground->SetSize(At(kWidth, 0.4, along));
    ground->SetCenter(At(0, -0.2, middle));
  }
}

}  // namespace squadfire
