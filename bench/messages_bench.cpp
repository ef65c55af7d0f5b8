// Cost of named messages: 10,000 sends spread over 100 objects, each with three components of
// which one handles the message (the shape of a squad being hit).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

struct Target : sf::Component {
  int hits = 0;
  void Die(int dmg) { hits += dmg; }
  static void Describe(sf::ComponentType& t) { t.Message("Die", &Target::Die); }
};
struct Bystander : sf::Component {};
struct OtherBystander : sf::Component {};

void BM_Dispatch10000NamedMessages(benchmark::State& state) {
  sf::RuntimeOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "squadfire-bench";
  sf::Runtime runtime(options);
  std::vector<sf::SceneObject*> objects;
  for (int i = 0; i < 100; ++i) {
    sf::SceneObject& o = runtime.scene().CreateObject("soldier");
    o.Attach<Bystander>();
    o.Attach<Target>();
    o.Attach<OtherBystander>();
    objects.push_back(&o);
  }
  for (auto _ : state) {
    int handled = 0;
    for (int i = 0; i < 10000; ++i) handled += sf::Send(*objects[static_cast<std::size_t>(i % 100)], "Die", 10);
    benchmark::DoNotOptimize(handled);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Dispatch10000NamedMessages)->Unit(benchmark::kMicrosecond);

}  // namespace
