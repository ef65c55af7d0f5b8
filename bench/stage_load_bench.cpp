// Loading and spawning a stage with many items, and the physics step after it, as a level load does: Stage1 with N
// extra panels on its road, three abreast every 4 m. The panels stand in file order (along the road, as a designer
// writes them) or shuffled. Reported in wall time per load; the ratio between sizes shows whether loading grows with
// the item count or faster. unload_ms is the stage's removal, which the next level's load does first.
//   build/release/bench/squadfire_bench --benchmark_filter=StageWithItems
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"

namespace squadfire {
namespace {

std::filesystem::path SourceAssets() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

// A copy of the shipped assets whose Prefabs/Stages/Many.prefab is Stage1 with `extra` panels.
class ManyItemStage {
 public:
  ManyItemStage(int extra, bool shuffled) {
    dir_ = std::filesystem::temp_directory_path() / ("squadfire-stage-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets");
    std::filesystem::copy(SourceAssets(), dir_ / "assets", std::filesystem::copy_options::recursive);
    std::ifstream in(SourceAssets() / "Prefabs/Stages/Stage1.prefab");
    std::stringstream text;
    text << in.rdbuf();
    std::string stage = text.str();
    std::vector<int> order(static_cast<std::size_t>(extra));
    std::iota(order.begin(), order.end(), 0);
    if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::string items;
    for (int i : order) {
      items += ",\n        {\"prefab\": \"Prefabs/Gates/Panel_Add2\", \"name\": \"P" + std::to_string(i) +
               "\", \"position\": [" + std::to_string((i % 3 - 1) * 2) + ", 0, " + std::to_string(200 + i / 3 * 4) +
               "]}";
    }
    // After the road's last item: the line that closes the road's children.
    const std::size_t end = stage.find("\n      ]\n    }");
    stage.insert(end, items);
    std::ofstream(dir_ / "assets/Prefabs/Stages/Many.prefab") << stage;
    RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = dir_ / "assets";
    options.dataDir = dir_ / "data";
    options.traceKeptLines = 0;
    runtime_ = std::make_unique<sf::Runtime>(options);
  }
  ~ManyItemStage() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ManyItemStage(const ManyItemStage&) = delete;
  ManyItemStage& operator=(const ManyItemStage&) = delete;
  sf::Runtime& runtime() { return *runtime_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

// Args: extra items, shuffled (0 or 1).
void BM_LoadStageWithItems(benchmark::State& state) {
  ManyItemStage stage(static_cast<int>(state.range(0)), state.range(1) != 0);
  sf::Runtime& runtime = stage.runtime();
  double unload = 0;
  for (auto _ : state) {
    runtime.assets().ClearCache();
    sf::SceneObject* made = runtime.assets().Spawn("Prefabs/Stages/Many");
    if (!made) state.SkipWithError("the stage did not load");
    // A level load steps the physics behind the cover right after the spawn.
    runtime.physics().Step(0.02f);
    state.PauseTiming();
    // The next level's load removes the stage first: timed on its own.
    const auto from = std::chrono::steady_clock::now();
    if (made) runtime.scene().DestroyNow(made);
    unload += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["unload_ms"] = unload / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadStageWithItems)
    ->ArgsProduct({{10000, 30000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace squadfire
