// AutoplaySkill: how well the autoplay driver plays. `best` sees the whole road ahead and steers
// for the panel that leaves the bigger squad, into every captive group, clear of every barrier.
// `casual` plays the way a new player does: at each gate it picks a panel at random half the time,
// it notices a barrier only when it is close, and it never leaves its line for captives (it takes
// them only when they stand in its path). `worst` plays like `best` but takes, at every gate, the
// panel that leaves the smaller squad: what a stage gives to a player who chooses badly. `blind`
// presses PLAY and never touches the road: what a stage gives to a player who does not steer.
// All of them read only what a player sees (AutoplayRoad.h);
// casual's coin flips come from its own generator, seeded from the run's seed, so a run repeats
// exactly and the game's own random numbers are left as they would be. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/AutoplayRoad.h"
#include "engine/core/Random.h"

namespace squadfire {

enum class AutoplaySkill { Best, Casual, Worst, Blind };

/// "best", "casual", "worst" or "blind"; nullopt for any other name.
std::optional<AutoplaySkill> ParseAutoplaySkill(std::string_view name);

/// The casual player's eyes and habits: it turns the road as it is into the road as a casual
/// player takes it in, which ChooseTargetX then steers through.
class CasualPlayer {
 public:
  /// How close (road units ahead of the leader) a barrier is before the casual player reacts.
  static constexpr float kBarrierSight = 5.0f;
  /// The share of gates at which it picks a panel at random instead of reading the labels.
  static constexpr float kRandomPickShare = 0.5f;

  explicit CasualPlayer(std::uint64_t seed);

  /// The road as the casual player sees and means to take it this frame: only the panel it chose
  /// at the nearest gate, no captives, and only barriers within kBarrierSight.
  RoadSight Look(const RoadSight& road, const SteeringRules& rules);

  /// Gates decided so far, and how many of them by a random pick.
  int gates() const { return gates_; }
  int randomPicks() const { return randomPicks_; }

 private:
  sf::Random random_;
  std::optional<float> lastGateZ_;  // the nearest gate's z last frame
  float chosenX_ = 0;               // the panel chosen at that gate
  bool passBy_ = false;             // it chose to pass that gate's lone panel by
  int gates_ = 0, randomPicks_ = 0;
};

}  // namespace squadfire
