// Enemy: the enemy soldier, standing along the road or sent out by the base as a defender. It
// answers a squad soldier that picks it by shooting back at a soldier in its own view; only when
// the leader stands alone does it scan each frame by itself and shoot the leader. One shot kills
// it, paying one coin into the level's reward and, after the finish line, counting toward the
// defenders that must fall before the squad sees the base. Main thread only, inside a level.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace squadfire {

class PlayerControl;

class Enemy : public sf::Component {
 public:
  /// True once the enemy is dead.
  bool isDie = false;
  /// The enemy's animator; found before the first frame, or by MoveToPos if that comes first.
  sf::Ref<sf::Animator> anim;
  /// The enemy's own collider; switched off by death.
  sf::Ref<sf::Collider> col;
  /// Where bullets and the muzzle flash start.
  sf::Ref<sf::Transform> muzzle;
  /// The current target: a squad soldier or the leader.
  sf::Ref<sf::Transform> enemy;
  /// Radius of the view sphere: 4 while the squad runs, 15 while it is stopped.
  float viewDistance = 4;
  /// Not used.
  float viewAngle = 360;
  /// What the last view query found.
  std::vector<sf::Ref<sf::Collider>> hitColliders;
  /// What the enemy can see: the squad bodies' layer.
  int layerMask = 0;
  /// True when the last pick was the leader.
  bool isShotPlayer = false;
  /// Set once the enemy has fired or has begun to die.
  bool isNotShoot = false;

  /// Unless dead, scans with the current view radius; `delay` is not used.
  void TargetPlayer(float delay);
  /// The view scan around `center`: picks a soldier, or the lone leader, and aims at it.
  void GetEnemyInRange(sf::Vec3 center, float radius);
  /// Fires one shot at the target; the shooting animation calls it.
  void Shoot();
  /// Dies from one shot.
  void Die();
  /// Runs to the local position `v` (relative to the road) at 12 units per second.
  void MoveToPos(sf::Vec3 v);
  /// A squad soldier `t` has picked this enemy; taken only while the enemy already aims at one.
  void Targetted(sf::Transform* t);

  /// Finds the animator and the collider.
  void Started() override;
  /// While the level is played: the view radius and, with the leader alone, the scan.
  void Frame() override;

  /// Declares the designer-set fields and the named messages.
  static void Describe(sf::ComponentType& t);

 private:
  /// The current level's squad controller, or nullptr outside a level.
  static PlayerControl* Squad();
  /// The last scan's answer (kept for its room: scans allocate nothing).
  std::vector<sf::Collider*> found_;
};

}  // namespace squadfire
