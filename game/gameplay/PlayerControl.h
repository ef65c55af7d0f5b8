// PlayerControl: the squad controller of a level. The squad never walks: this component scrolls
// the road toward -z under it at roadSpeed, turns the player's sideways drag into sideways
// velocity for every squad body, lays the soldiers out in rings in front of the leader (each slot
// goes to its soldier as the named message "SetAllyPos" with an offset from the leader), doubles
// or triples the squad for a multiplying gate (then ignores multiplications for 1 s of game
// time), shows the soldier count in a bubble above the squad, and sends "Win" to every body when
// the base falls.
//
// rb and recruitment are parallel lists, the leader's body and Recruitment at index 0 (placed by
// the squad asset); soldiers append themselves when they join and remove themselves when they die.
// Destroyed bodies are skipped wherever the lists are walked.
//
// The kerbs hold the squad: no body's centre goes further from the road's centre line than
// kRoadReach. The leader stops against a kerb however the finger pushes, the soldiers follow the
// leader's stopped sideways speed, and a body that stands past the bound (pushed by its neighbours)
// is put back on it: each physics step before the world moves the bodies, and each frame after it
// has, so no frame shows a body past a kerb.
//
// Only the count bubble is kept up while the level is not being played (GameManager.IsGameplay
// false): the road stands still, no input is read and the physics steps leave the bodies alone.
// When play stops (the revive screen) the finger counts as lifted and the leader stops, because a
// lift during the stand-still is never seen. A screen without a density is taken as 160 dpi, so the
// steering gain (sensitivity / screenX) stays finite. Main thread only, inside a level.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/gameplay/Road.h"

namespace squadfire {

class Recruitment;

class PlayerControl : public sf::Component {
 public:
  /// Density assumed when the screen reports none, so the steering gain stays finite.
  static constexpr float kFallbackScreenX = 160;
  /// Game seconds between two delayed formation layouts, and the multiplication cooldown.
  static constexpr float kLayoutInterval = 1;
  /// How far from the road's centre line a squad body's centre may stand: the widest body (the
  /// leader, radius 0.35) then touches a kerb's inner face.
  static constexpr float kRoadReach = static_cast<float>(Road::kWidth / 2) - 0.35f;
  /// A squad body's radius (the leader's; soldiers are no wider).
  static constexpr float kBodyRadius = 0.35f;
  /// Radius of the formation's first ring of soldiers around its centre slot.
  static constexpr float kFirstRingRadius = 0.6f;

  /// `x` brought within the kerbs' reach.
  static float OnRoad(float x) { return x < -kRoadReach ? -kRoadReach : (x > kRoadReach ? kRoadReach : x); }
  /// The kerbs on one body: put back within their reach if it stands past it, and its sideways
  /// speed slowed so that a physics step of `step` seconds (0: none) ends within it too. A body
  /// within the reach and not heading past it is left exactly as it is.
  static void KeepOnRoad(sf::RigidBody& body, float step);

  /// Shows the number of soldiers (the bodies besides the leader).
  sf::Ref<sf::Text> troopCount;
  /// Set by the leader while something is in its view; blocks steering.
  bool isShoot = false;
  /// Set by the leader at the finish line; blocks steering and pulls the leader to x = 0.
  bool isFinish = false;
  /// Not used.
  int isCollide = 0;
  /// True while the player's finger is down.
  bool canMove = false;
  /// Smoothed steering input; only x changes, within [-1, 1].
  sf::Vec3 moveDir{0, 0, 0};
  /// The squad's bodies; element 0 is the leader's.
  std::vector<sf::Ref<sf::RigidBody>> rb;
  /// Parallel to rb: the Recruitment of each body; element 0 is the leader's.
  std::vector<sf::Ref<Recruitment>> recruitment;
  /// Not used.
  float swipeSpeed = 0;
  /// Rate of the steering smoothing, per second.
  float runSpeed = 0;
  /// Not used.
  float velocity = 0;
  /// Speed of the road in units per second; 0 or less while the squad stops to fight.
  float roadSpeed = 0;
  /// The level's road, the parent of everything the squad passes; set by the level controller.
  sf::Ref<sf::Transform> road;
  /// The count bubble; this component positions its parent.
  sf::Ref<sf::Image> bubble;
  /// One bubble picture per colour index.
  std::vector<std::shared_ptr<const sf::Sprite>> bubbleSpr;
  /// Not used.
  std::shared_ptr<const sf::Prefab> ally;
  /// The screen's pixel density (dots per inch), read before the first frame.
  float screenX = 0;
  /// False for 1 s of game time after each multiplication.
  bool canMultiply = true;
  /// The last started cooldown routine.
  sf::RoutineHandle Spawn;
  /// Game seconds since the last delayed formation layout; grows while the level is played.
  float setAllyDelay = 1;

  /// Doubles (TIMES_2) or triples (TIMES_3) the squad; ignored during the cooldown.
  void MultiplyAll(MULTIPLIER m);
  /// Starts the multiplication cooldown afresh.
  void FirstSpawn();
  /// Formation layout, at most once per second of game time.
  void SetAllyPos();
  /// Formation layout at once, leaving the once-per-second timer alone.
  void SetAllyPosNoDelay();
  /// Sends "Win" to every squad body, in list order.
  void Win();
  /// Shows the bubble picture of colour `id` (an id without a picture keeps the current one).
  void ChangeBubble(int id);
  /// The lane table: 0.5, -0.5, 1.1, -1.1, 1.6, -1.6, 2.4, -2.4 for ids 1 to 8, else 0.
  static float GetXPos(int id);
  /// The slots of `m` soldiers as offsets from the leader, shifted so the rearmost is 0.6 in front.
  static std::vector<sf::Vec3> FormationSlots(int m);

  /// Reads the screen's density.
  void Started() override;
  /// Count bubble, road scroll, steering input and the run parameter.
  void Frame() override;
  /// Sideways velocity of every body, or the finish approach.
  void PhysicsStep() override;

  /// Declares the fields the squad's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  /// The cooldown: canMultiply is false for 1 s of game time.
  sf::Routine _Spawn();
  /// Places the bubble's parent and shows the soldier count.
  void UpdateBubble();
  /// Sends each soldier its slot.
  void LayOut();
  /// KeepOnRoad for every squad body.
  void HoldOnRoad(float step);

  bool wasGameplay_ = false;  // the level was being played at the last frame
  int shownBodies_ = -1;      // bodies counted by the bubble at its last update
  // The formation's slots before their shift, and the lowest z among the first n of them.
  std::vector<sf::Vec3> ringSlots_;
  std::vector<float> ringLowest_;
  std::vector<sf::Ref<sf::RigidBody>> layoutBodies_;  // kept for its room
};

}  // namespace squadfire
