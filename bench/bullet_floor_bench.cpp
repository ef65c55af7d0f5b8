// The floor under the game's fights: a plain Bullet world with the same squad bodies and enemies
// where the game's fight of that size puts them (BulletFloor), timed frame by frame in episodes
// like the fight itself. BM_SquadFighting of the same sizes times the same floor in its own run
// and prints its frame as a multiple of it (counter x_floor).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BulletFloor.h"
#include "bench/GameLevel.h"

namespace squadfire {
namespace {

// Args: squad bodies (leader included), enemies.
void BM_BulletFloor(benchmark::State& state) {
  std::unique_ptr<BulletFloor> floor;
  {
    GameLevel level(static_cast<int>(state.range(0)) - 1, static_cast<int>(state.range(1)));
    if (!level.ok()) {
      state.SkipWithError(level.error().c_str());
      return;
    }
    floor = std::make_unique<BulletFloor>(level.SquadPositions(), level.EnemyPositions());
    state.counters["bodies"] = static_cast<double>(level.SquadPositions().size());
    state.counters["enemies"] = static_cast<double>(level.EnemyPositions().size());
  }
  FrameTimer timer;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    floor->Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    timer.Add(ms);
  }
  state.counters["frame_ms"] = timer.MedianMs();
  state.counters["min_ms"] = timer.MinMs();
  state.counters["steps_per_frame"] = static_cast<double>(floor->steps()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletFloor)
    ->ArgNames({"bodies", "enemies"})
    ->Args({1000, 200})
    ->Args({300, 60})
    ->Iterations(BenchEpisodes() * FrameTimer::kEpisodeFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace squadfire
