// Player: the squad leader, the one body the squad cannot lose without losing the level. It
// carries the squad's hit points and their bar, wears the chosen hat, creates the starting soldiers
// of the ally upgrade, and scans, aims and shoots like a soldier. Its scan also runs the road: while
// nothing is in its view the road goes at the session's base speed, and anything in view stops it.
// The finish line switches the camera, slows the road to the finish speed and sends the base's
// defenders out. A first death freezes the level and offers a revive; a second one loses the level.
//
// Nothing happens in a frame while the level is not being played. Damage while dead is ignored;
// the hit points may go below zero, the bar then shows empty. Main thread only, inside a level.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {

class Recruitment;

class Player : public sf::Component {
 public:
  /// Radius of the view once the base is in reach; kept as it is by every later scan.
  static constexpr float kMaxView = 50;
  /// Seconds between a scan that found something and the next one.
  static constexpr float kScanInterval = 1;

  /// The leader's body.
  sf::Ref<sf::RigidBody> rb;
  /// The squad controller.
  sf::Ref<PlayerControl> playerControl;
  /// Radius of the view sphere: 4 running, 15 stopped, unless it is 50 (the base is in reach).
  float viewDistance = 100;
  /// Not used.
  float viewAngle = 360;
  /// What the last view query found.
  std::vector<sf::Ref<sf::Collider>> hitColliders;
  /// The layers the leader can see: enemy soldiers and the enemy base.
  int layerMask = 0;
  /// The enemy soldier being aimed at.
  sf::Ref<sf::Transform> enemy;
  /// The leader's animator.
  sf::Ref<sf::Animator> animator;
  /// Where bullets and the muzzle flash start.
  sf::Ref<sf::Transform> muzzle;
  /// True while the leader is dead (until a revive).
  bool isDie = false;
  /// Seconds since the last scan that found something; a scan is due from 1.
  float fireRate = 1;
  /// The base target, recorded when a scan finds something that is not an enemy soldier.
  sf::Ref<sf::Transform> baseTower;
  /// Current hit points (10 × the HP upgrade level, set before the first frame).
  float hp = 100;
  /// Fill of the hit-point bar; its parent object is the bar, shown only right after a hit.
  sf::Ref<sf::Image> hpFill;
  /// Full hit points.
  float maxHP = 100;
  /// The leader's own Recruitment.
  sf::Ref<Recruitment> recruitment;
  /// Starting soldiers already created by UpgradeAlly.
  int allyCount = 0;
  /// The hat models; hat id h (h >= 1) is element h - 1, hat id 0 is no hat.
  std::vector<sf::Ref<sf::SceneObject>> hats;

  /// Takes `dmg` hit points (named message "Die"); the last ones kill the leader.
  void Die(int dmg);
  /// Back to full hit points and play after a granted revive.
  void Revive();
  /// The squad won: the leader cheers (named message "Win").
  void Win();
  /// Shows hat `id` on the leader (0: no hat).
  void ChangeHat(int id);
  /// Creates the starting soldiers of the ally upgrade that are still missing.
  void UpgradeAlly();
  /// Hit points and their maximum follow the HP upgrade.
  void UpgradeHP();
  /// The base is in reach: every later scan keeps radius 50 (named message "SetMaxRadius").
  void SetMaxRadius();
  /// Fires one shot at the aimed enemy, else at the base; the shooting animation calls it.
  void Shoot();
  /// The view scan around `center`: runs the road when nothing is in view, else stops and aims.
  void GetEnemyInRange(sf::Vec3 center, float radius);

  /// Finds the body and the animator, and takes the hit points of the HP upgrade.
  void Started() override;
  /// While the level is played: turns the bar to the camera, then the view scan.
  void Frame() override;
  /// An "Obstacle" hurts the leader; the "Finish" line starts the fight at the base.
  void TriggerEntered(sf::Collider& other) override;

  /// Declares the fields the squad's asset sets and the named messages.
  static void Describe(sf::ComponentType& t);

 private:
  /// The squad controller: the asset's, else the current level's.
  PlayerControl* Squad() const;
  /// The hit-point bar: the parent object of hpFill, or nullptr.
  sf::SceneObject* Bar() const;
  /// Shows the bar, moves its fill to the hit points, holds, and hides it again.
  void ShowHit();
  /// The last scan's answer (kept for its room: scans allocate nothing).
  std::vector<sf::Collider*> found_;
};

}  // namespace squadfire
