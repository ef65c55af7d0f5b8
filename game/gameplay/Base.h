// Base: the enemy base at the end of the road. It owns its hit points and bar, the defenders it
// sends out when the leader crosses the finish line, and its own destruction, which wins the level
// exactly once. Shots at a destroyed base are ignored. Main thread only.
#pragma once

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldRange.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace squadfire {

class Base : public sf::Component {
 public:
  /// Hit points one shot takes.
  static constexpr int kShotDamage = 5;
  /// Seconds the bar's fill takes to reach the new hit points.
  static constexpr float kBarSeconds = 0.3f;
  /// Game seconds between two defenders.
  static constexpr float kSpawnInterval = 0.1f;
  /// Defender posts per row across the road.
  static constexpr int kPostsPerRow = 9;
  /// Seconds the explosion effect lives.
  static constexpr float kExplodeSeconds = 2;
  /// Milliseconds of vibration when the base falls.
  static constexpr int kFallVibrationMs = 100;

  /// Current hit points.
  int hp = 100;
  /// A base's hit points: shipped bases have 100 to 160; 10000 is 2000 shots, still a base a
  /// large squad takes within the level's time.
  static constexpr sf::FieldRange kHpRange{1, 10000};
  /// Fill of the base's hit-point bar; its parent object is the bar, hidden until the first hit.
  sf::Ref<sf::Image> hpFill;
  /// Defenders sent out at the finish line, and the kills after it that open the view to the base.
  int defenderCount = 15;
  /// Defenders a base may send: shipped bases send 6 to 22, one every 0.1 s; 200 take 20 s.
  static constexpr sf::FieldRange kDefenderCountRange{0, 200};
  /// `hp` at the start, taken before the first frame.
  int maxHP = 0;
  /// The pieces of the broken base, thrown apart on destruction; their parent starts inactive.
  std::vector<sf::Ref<sf::RigidBody>> rb;
  /// The parts of the intact base, hidden on destruction.
  std::vector<sf::Ref<sf::SceneObject>> baseObj;
  /// The intact base's renderer (optional), switched off on destruction.
  sf::Ref<sf::MeshRenderer> baseRender;
  /// Radius of the explosion impulse.
  float radius = 0;
  /// Strength of the explosion impulse.
  float force = 0;
  /// The explosion's radius and strength: the shipped base throws its pieces 6 far with 12; the
  /// physics world stays sound well past 1000.
  static constexpr sf::FieldRange kExplosionRange{0, 1000};
  /// Where defenders appear.
  sf::Ref<sf::Transform> spawnPos;
  /// The defender routine, when SpawnDefender started it.
  sf::RoutineHandle StartSpawn;

  /// A shot hit the base: takes 5 hit points, shows the bar, and wins the level at 0. Reached
  /// directly and by the named message "Shot".
  void Shot();
  /// Breaks the base apart: intact parts hidden, broken pieces shown and thrown, bar hidden.
  void DestroyBase();
  /// The defender routine: one defender every 0.1 s, each sent to its post.
  sf::Routine _StartSpawn();
  /// Starts the defender routine and keeps its handle in StartSpawn.
  void SpawnDefender();

  /// The post of defender `i` in the road's coordinates, for a base at local z `zb`.
  static sf::Vec3 DefenderPost(int i, float zb);

  /// Declares the fields the stage's asset sets and the "Shot" message.
  static void Describe(sf::ComponentType& t);

 protected:
  void Started() override;

 private:
  sf::Transform* Road() const;
  sf::SceneObject* Bar() const;
};

}  // namespace squadfire
