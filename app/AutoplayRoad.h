// AutoplayRoad: what the autoplay driver sees of the road ahead, and where it wants the squad to
// be. LookAtRoad reads only what a player sees on the screen: the squad leader and the number in
// its bubble, the labels written on gate panels, the grey captives waiting on the road, the
// barriers tagged "Obstacle", the enemy soldiers and the finish line. ChooseTargetX turns that
// picture into the x the squad should steer to. Main thread, between frames; reads, never writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace sf {
class Scene;
}

namespace squadfire {

/// One panel of a gate as a player reads it: "+10" (add 10) or "x2" (multiply by 2).
struct PanelSight {
  float x = 0, z = 0;
  bool multiplies = false;
  int amount = 0;
};

/// Something with a width standing on the road (a barrier), in world units.
struct BarrierSight {
  float x = 0, z = 0;
  float halfWidth = 0, halfDepth = 0;
};

/// The road ahead as a player sees it in one frame.
struct RoadSight {
  bool squadSeen = false;
  float leaderX = 0, leaderZ = 0;
  /// The count in the squad's bubble (soldiers besides the leader).
  int squad = 0;
  std::vector<PanelSight> panels;
  std::vector<sf::Vec3> captives;
  std::vector<BarrierSight> barriers;
  std::vector<sf::Vec3> enemies;
  std::optional<float> finishZ;
};

/// How far ahead the driver looks and how wide it takes the road to be.
struct SteeringRules {
  float lookAhead = 22;
  /// Half the width the squad may use (the road is 7 wide; soldiers spread about the leader).
  float roadHalfWidth = 2.8f;
  /// Room kept between a barrier's edge and the squad's middle.
  float barrierMargin = 1.2f;
  /// Panels closer together than this along the road belong to one gate.
  float gateDepth = 1.0f;
  /// At a gate, steer for the panel that leaves the smaller squad instead of the bigger.
  bool pickSmaller = false;
};

/// The squad count that passing `panel` would leave, from `squad` soldiers.
int SquadAfter(const PanelSight& panel, int squad);

/// Parses a panel label ("+5", "x3", "X2", "×2"); nullopt for any other text.
std::optional<PanelSight> ReadPanelLabel(const std::string& text);

/// Where the squad should steer to now.
float ChooseTargetX(const RoadSight& road, const SteeringRules& rules = {});

/// Reads the scene as a player sees it.
RoadSight LookAtRoad(sf::Scene& scene);

}  // namespace squadfire
