// GameLevel: the real game, booted headless from its own scenes into level 1 the way a player gets
// there (PLAY, the first-run tutorial closed), with a squad grown to a chosen size and, for a fight,
// a block of enemy soldiers from the session manager's template on the road ahead of it. The level's
// own road items (panels, gates, captives, obstacles, enemy groups) are taken off the road so that
// nothing but the benchmark changes the squad.
//
// Between timed frames, Upkeep() keeps the scene the same: the road is wound back before the leader
// reaches the finish line, a dead enemy is replaced at its post, a fallen soldier is cleared off the
// road and a new one grown in its place. So a fight stays a fight for as long as it is timed, and a
// run stays a run. Upkeep is not part of a frame and is never timed.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace sf {
class Runtime;
class SceneObject;
class Transform;
}  // namespace sf

namespace squadfire {

class PlayerControl;
class Enemy;
class Ally;

/// A 60 Hz frame, in milliseconds.
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;

class GameLevel {
 public:
  /// Boots the game and grows the squad to `soldiers` (besides the leader); with `enemies` > 0 the
  /// enemy block is placed and the fight is let start.
  GameLevel(int soldiers, int enemies, std::uint64_t seed = 7);
  ~GameLevel();
  GameLevel(const GameLevel&) = delete;
  GameLevel& operator=(const GameLevel&) = delete;

  /// Whether the level was built as asked (else `error` says why).
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  sf::Runtime& runtime() { return *runtime_; }
  PlayerControl& squad() { return *squad_; }

  /// One frame of the game (what is timed).
  void Frame();
  /// Keeps the scene as it was built (not timed; see the header comment).
  void Upkeep();

  /// Soldiers in the squad now (the leader not counted).
  int soldiers() const;
  /// Living enemies now.
  int enemiesAlive() const;
  /// Squad bodies whose last scan saw something.
  int seeing() const;
  /// Enemies killed since the level began (each pays one coin into the session's TempMoney).
  int kills() const;
  /// A digest of where every squad body and enemy stands, bit for bit: two builds that play the
  /// same game agree on it.
  std::uint64_t digest() const;
  /// Where every living squad body stands now (leader first), and every living enemy at its post.
  std::vector<sf::Vec3> SquadPositions() const;
  std::vector<sf::Vec3> EnemyPositions() const;

 private:
  void Boot();
  void ClearRoad();
  void GrowSquad(int count);
  void PlaceEnemy(int slot);
  float FrontZ() const;

  std::filesystem::path dataDir_;
  std::unique_ptr<sf::Runtime> runtime_;
  std::string error_;
  PlayerControl* squad_ = nullptr;
  sf::Transform* road_ = nullptr;
  int wantedSoldiers_ = 0;
  int wantedEnemies_ = 0;
  float startRoadZ_ = 0;
  /// Posts of the enemy block in road coordinates, and who stands there.
  std::vector<sf::Vec3> posts_;
  std::vector<sf::Ref<Enemy>> standing_;
  /// Fallen soldiers and enemies, with the frame they were found dead; cleared a second later.
  struct Fallen {
    sf::Ref<sf::SceneObject> object;
    std::uint64_t since = 0;
  };
  std::vector<Fallen> fallen_;
};

/// Episodes timed per benchmark (20); SQUADFIRE_BENCH_EPISODES=N asks for more (for a profiler, say).
int BenchEpisodes();

/// Times frames of a GameLevel in episodes of kEpisodeFrames and reports their median.
struct FrameTimer {
  static constexpr int kEpisodeFrames = 30;  // half a second of game time, 25 physics steps
  std::vector<double> episodeMs;             // mean frame of each finished episode
  double runningMs = 0;
  int inEpisode = 0;
  /// Adds one timed frame.
  void Add(double ms);
  /// Median of the finished episodes' mean frames (0 when none).
  double MedianMs() const;
  double MinMs() const;
};

}  // namespace squadfire
