// Base: the enemy base at the end of the road; the finish routine places the reward at it.
// PLACEHOLDER: the base work fills the class in (hit points, defenders, destruction); its one
// operation only writes a debug log line yet.
#pragma once

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/Vesk.h"

namespace squadfire {

class Base : public sf::Component {
 public:
  /// Current hit points.
  int hp = 100;
  /// Fill of the base's hit-point bar; its parent object is the bar.
  sf::Ref<sf::Image> hpFill;
  /// Defenders sent out at the finish line, and the kills after it that open the view to the base.
  int defenderCount = 15;
  /// The pieces of the broken base, thrown apart on destruction.
  std::vector<sf::Ref<sf::RigidBody>> rb;
  /// The parts of the intact base, hidden on destruction.
  std::vector<sf::Ref<sf::SceneObject>> baseObj;
  /// The intact base's renderer (optional), switched off on destruction.
  sf::Ref<sf::MeshRenderer> baseRender;
  /// Radius of the explosion impulse.
  float radius = 0;
  /// Strength of the explosion impulse.
  float force = 0;
  /// Where defenders appear.
  sf::Ref<sf::Transform> spawnPos;

  /// A squad soldier's shot hit the base.
  void Shot() { Vesk::Log("Base.Shot"); }

  /// Declares the fields the stage's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
