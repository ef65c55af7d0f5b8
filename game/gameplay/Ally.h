// Ally: a soldier. Every squad member but the leader, and every captive waiting to be recruited,
// carries one. A member keeps its formation slot in front of the leader, scans for enemies and
// the enemy base, stops the squad when it sees one, shoots, and dies from one hit or an obstacle;
// a captive does nothing until it joins. Main thread only, inside a level of the session manager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Material.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace squadfire {

class Recruitment;
class PlayerControl;

class Ally : public sf::Component {
 public:
  /// The soldier's own body.
  sf::Ref<sf::RigidBody> rb;
  /// True once the soldier has joined the squad.
  bool isMember = false;
  /// Radius of the view sphere; 50 once the base is in reach, else 4 running and 12 stopped.
  float viewDistance = 100;
  /// Not used.
  float viewAngle = 360;
  /// What the last view query found.
  std::vector<sf::Ref<sf::Collider>> hitColliders;
  /// What the soldier can see: enemy soldiers and the enemy base.
  int layerMask = 0;
  /// The enemy soldier being aimed at.
  sf::Ref<sf::Transform> enemy;
  /// The soldier's animator.
  sf::Ref<sf::Animator> animator;
  /// Where bullets and the muzzle flash start.
  sf::Ref<sf::Transform> muzzle;
  /// True once the soldier is dead.
  bool isDie = false;
  /// The soldier's own collider.
  sf::Ref<sf::Collider> col;
  /// Seconds since the last scan that found something; a scan is due from 0.78.
  float fireRate = 2;
  /// The base target, recorded when a scan draws something that is not an enemy soldier.
  sf::Ref<sf::Transform> baseTower;
  /// The body whose colour shows the squad colour.
  sf::Ref<sf::MeshRenderer> charRender;
  /// One material per colour index.
  std::vector<std::shared_ptr<const sf::Material>> charMats;
  /// The three blood effects.
  std::vector<sf::Ref<sf::ParticleEffect>> bloods;
  /// The component added on joining.
  sf::Ref<Recruitment> recruit;
  /// Not used.
  bool isWall = false;
  /// The formation slot: an offset from the leader's position.
  sf::Vec3 allyPos{0, 0, 0};
  /// Velocity toward the slot, recomputed each physics step.
  sf::Vec3 desiredVelocity{0, 0, 0};
  /// The slot's world position, recomputed each physics step.
  sf::Vec3 target{0, 0, 0};
  /// Reaction delay, drawn each time an enemy is picked.
  float randomTime = 0;
  /// The last started reaction routine.
  sf::RoutineHandle _IShoot;

  /// Joins the squad; `act` gives the vibration and sound of a recruited captive.
  void Recruited(bool act);
  /// Takes the squad colour.
  void ChangeColor();
  /// Sets the formation slot.
  void SetAllyPos(sf::Vec3 v);
  /// The base is in reach: every later scan keeps radius 50.
  void SetMaxRadius();
  /// Aims at `t`.
  void Targetted(sf::Transform* t);
  /// Kills the soldier; one hit kills, so `dmg` is ignored.
  void Die(int dmg);
  /// Stops shooting and cheers.
  void Win();
  /// Fires one shot; the shooting animation calls it.
  void Shoot();
  /// The view scan around `center`.
  void GetEnemyInRange(sf::Vec3 center, float radius);

  /// Finds the soldier's own body.
  void Created() override;
  /// Finds the soldier's animator and collider.
  void Started() override;
  /// While the level is played: the fall of a dead soldier, or a member's height and view scan.
  void Frame() override;
  /// While the level is played: a living member's velocity toward its formation slot.
  void PhysicsStep() override;
  /// An "Obstacle" kills the soldier.
  void TriggerEntered(sf::Collider& other) override;

  /// Declares the designer-set fields and the named messages.
  static void Describe(sf::ComponentType& t);

 private:
  /// The reaction routine: wait, aim, and let the enemy aim back.
  sf::Routine _Shoot();
  /// Colliders in view of `layerMask` around `center`, valid until the next query.
  const std::vector<sf::Collider*>& Query(sf::Vec3 center, float radius);
  /// The level's road, or nullptr outside a level.
  static sf::Transform* Road();
  /// Back to running with the squad: face ahead, child of the squad controller.
  void Rejoin();
  /// The last query's answer (kept for its room: a scan every frame allocates nothing).
  std::vector<sf::Collider*> found_;
};

}  // namespace squadfire
