// Cost of one frame of the real game in a level, for squads of 50 to 1,000 bodies (the leader and
// its soldiers): while the road scrolls under the running squad, and while the squad stands and
// fights a block of 60 or 200 enemy soldiers. The game is booted from its own scenes and played
// into level 1 (GameLevel); between timed frames the fight is kept going (dead enemies replaced
// at their posts, fallen soldiers cleared and regrown) and the run kept short of the finish line.
//
// Each frame is timed alone (manual time); frames are grouped into episodes of half a second of
// game time, and the counters give the median episode's frame as a share of the 16.7 ms a 60 Hz
// frame has, and per squad body. SQUADFIRE_BENCH_EPISODES sets the number of episodes (20).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "bench/BulletFloor.h"
#include "bench/GameLevel.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {
namespace {

void Report(benchmark::State& state, GameLevel& level, const FrameTimer& timer, int bodies, int kills,
            double gameSeconds) {
  const double median = timer.MedianMs();
  state.counters["frame_ms"] = median;
  state.counters["min_ms"] = timer.MinMs();
  state.counters["budget"] = median / kFrameBudgetMs;
  state.counters["us_per_body"] = median * 1000.0 / bodies;
  state.counters["bodies"] = level.soldiers() + 1;
  state.counters["seeing"] = level.seeing();
  state.counters["enemies"] = level.enemiesAlive();
  state.counters["kills_per_s"] = gameSeconds > 0 ? kills / gameSeconds : 0;
  state.counters["road_speed"] = level.squad().roadSpeed;
  // The process's peak so far: run one benchmark alone to read its own.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetLabel("digest " + std::to_string(level.digest()));
}

void TimeFrames(benchmark::State& state, GameLevel& level, int bodies) {
  FrameTimer timer;
  const int killsBefore = level.kills();
  const double timeBefore = level.runtime().clock().time();
  const std::uint64_t stepsBefore = level.runtime().clock().physicsSteps();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    timer.Add(ms);
    level.Upkeep();
  }
  Report(state, level, timer, bodies, level.kills() - killsBefore, level.runtime().clock().time() - timeBefore);
  // Physics steps per timed frame: 0.83 at 60 frames a second and 50 steps a second of game time.
  state.counters["steps_per_frame"] = static_cast<double>(level.runtime().clock().physicsSteps() - stepsBefore) /
                                      static_cast<double>(state.iterations());
}

// Args: squad bodies (leader included).
void BM_SquadRunning(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  GameLevel level(bodies - 1, 0);
  if (!level.ok()) {
    state.SkipWithError(level.error().c_str());
    return;
  }
  TimeFrames(state, level, bodies);
}
BENCHMARK(BM_SquadRunning)
    ->ArgName("bodies")
    ->Arg(50)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(BenchEpisodes() * FrameTimer::kEpisodeFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Args: squad bodies (leader included), enemies.
void BM_SquadFighting(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  GameLevel level(bodies - 1, static_cast<int>(state.range(1)));
  if (!level.ok()) {
    state.SkipWithError(level.error().c_str());
    return;
  }
  // The floor of this fight, where the fight began, timed in the same run: the game's frame as a
  // multiple of what Bullet alone costs for the same bodies (see BulletFloor).
  BulletFloor floor(level.SquadPositions(), level.EnemyPositions());
  TimeFrames(state, level, bodies);
  const double floorMs = floor.TimeFrames(BenchEpisodes());
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = floorMs > 0 ? state.counters["frame_ms"] / floorMs : 0;
}
BENCHMARK(BM_SquadFighting)
    ->ArgNames({"bodies", "enemies"})
    ->ArgsProduct({{50, 100, 300, 1000}, {60, 200}})
    ->Iterations(BenchEpisodes() * FrameTimer::kEpisodeFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace squadfire
