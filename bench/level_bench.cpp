// The whole game headless, as `squadfire --autoplay --levels N` runs it: a new profile, the boot,
// the menu, N levels played by the autoplay driver with their screens and payouts. Reported as
// game seconds per wall second (the headless clock advances 1/60 s a frame however fast frames
// run). And the boot alone: from a new runtime to the main menu shown, in wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/GameBoot.h"
#include "app/Scenario.h"
#include "engine/core/Runtime.h"

namespace squadfire {
namespace {

std::filesystem::path AssetRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

// A runtime over a new, empty data folder, removed again with it.
class FreshGame {
 public:
  explicit FreshGame(std::uint64_t seed) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("squadfire-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    sf::RuntimeOptions o;
    o.assetRoot = AssetRoot();
    o.dataDir = dir_;
    o.seed = seed;
    runtime_ = std::make_unique<sf::Runtime>(o);
    PrepareGame(*runtime_);
  }
  ~FreshGame() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;
  sf::Runtime& runtime() { return *runtime_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

// Args: levels.
void BM_PlayLevelsHeadless(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  std::FILE* sink = std::fopen("/dev/null", "w");
  double wall = 0, game = 0;
  std::uint64_t seed = 7;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FreshGame fresh(seed++);
    const AutoplayOutcome outcome = PlayLevels(fresh.runtime(), levels, 0, sink);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += fresh.runtime().clock().time();
    if (outcome.exitCode != 0) state.SkipWithError("the autoplay driver did not finish its levels");
  }
  std::fclose(sink);
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayLevelsHeadless)->ArgName("levels")->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BootToMenu(benchmark::State& state) {
  std::string error;
  const auto script = Scenario::Parse("wait-state MENU 20\n", error);
  if (!script) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    // Timed by hand: the teardown is not the boot.
    const auto start = std::chrono::steady_clock::now();
    FreshGame fresh(7);
    if (!script->Run(fresh.runtime()).ok) state.SkipWithError("the menu did not come");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_BootToMenu)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace squadfire
