// Physics cost of one frame of a crowded level: 500 soldiers (dynamic capsule bodies) steered by
// velocity, each making one overlap-sphere query of radius 4 per frame, while the road scrolls
// under them carrying 300 colliders (200 enemies, 100 obstacles) and its ground.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

namespace sf {
namespace {

constexpr int kSoldierLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr float kRoadLength = 200;

// Wanders around its place in the squad and looks for enemies within 4 m, every frame.
class BenchSoldier : public Component {
 public:
  void Started() override { body = object().Get<RigidBody>(); }
  void Frame() override {
    const Vec3 p = transform().position();
    const float t = static_cast<float>(runtime().clock().time());
    const Vec3 target = home + Vec3(std::sin(t * 0.7f + phase), 0, std::cos(t * 0.9f + phase)) * 1.5f;
    Vec3 v = (target - p) * 2.0f;
    v.y = body->velocity().y;
    body->SetVelocity(v);
    runtime().physics().QuerySphere(p, 4, found, LayerBit(kEnemyLayer));
    seen += found.size();
  }
  Vec3 home{0};
  float phase = 0;
  RigidBody* body = nullptr;
  std::vector<Collider*> found;
  std::size_t seen = 0;
};

// Scrolls the road toward the squad, wrapping so that enemies keep coming.
class BenchRoad : public Component {
 public:
  void Frame() override {
    const float t = static_cast<float>(runtime().clock().time());
    transform().SetPosition({0, 0, -std::fmod(t * 6.0f, kRoadLength * 0.5f)});
  }
};

RuntimeOptions BenchOptions() {
  RuntimeOptions o;
  auto dir = std::filesystem::temp_directory_path() / ("squadfire-physics-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  return o;
}

void BuildLevel(Runtime& runtime) {
  Scene& scene = runtime.scene();
  SceneObject& road = scene.CreateObject("road");
  road.Attach<BenchRoad>();
  SceneObject& ground = scene.CreateObject("ground", &road.transform());
  ground.transform().SetLocalPosition({0, -0.5f, kRoadLength * 0.5f - 20});
  ground.Attach<BoxCollider>()->SetSize({40, 1, kRoadLength + 40});
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = scene.CreateObject("enemy" + std::to_string(i), &road.transform());
    o.SetLayer(kEnemyLayer);
    const float x = static_cast<float>((i * 37) % 30) - 15;
    const float z = 10 + static_cast<float>(i) * (kRoadLength - 10) / 300;
    if (i % 3 == 2) {
      o.transform().SetLocalPosition({x, 0.5f, z});
      o.Attach<BoxCollider>()->SetSize({1.5f, 1, 1.5f});
    } else {
      o.transform().SetLocalPosition({x, 0.9f, z});
      auto* capsule = o.Attach<CapsuleCollider>();
      capsule->SetRadius(0.4f);
      capsule->SetHeight(1.8f);
    }
  }
  for (int i = 0; i < 500; ++i) {
    SceneObject& o = scene.CreateObject("soldier" + std::to_string(i));
    o.SetLayer(kSoldierLayer);
    const Vec3 home{static_cast<float>(i % 25) * 1.2f - 15, 0.9f, static_cast<float>(i / 25) * 1.2f - 12};
    o.transform().SetPosition(home);
    auto* capsule = o.Attach<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    o.Attach<RigidBody>()->SetFreeze(Freeze::Rotation);
    auto* soldier = o.Attach<BenchSoldier>();
    soldier->home = home;
    soldier->phase = static_cast<float>(i) * 0.37f;
  }
}

// A digest of every soldier's position, bit for bit: two builds that simulate alike agree on it.
std::uint64_t PositionDigest(Runtime& runtime) {
  std::uint64_t h = 1469598103934665603ull;
  for (BenchSoldier* s : runtime.scene().All<BenchSoldier>()) {
    const Vec3 p = s->transform().position();
    for (float f : {p.x, p.y, p.z}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  return h;
}

void BM_Frame500BodiesWithQueries(benchmark::State& state) {
  Runtime runtime(BenchOptions());
  BuildLevel(runtime);
  runtime.RunFrames(120);  // settle on the ground
  state.SetLabel("positions after 120 frames: " + std::to_string(PositionDigest(runtime)));
  for (auto _ : state) runtime.RunFrame();
  std::size_t seen = 0;
  for (auto* s : runtime.scene().All<BenchSoldier>()) seen += s->seen;
  state.counters["enemiesSeenPerQuery"] =
      static_cast<double>(seen) / (500.0 * static_cast<double>(state.iterations() + 120));
  state.counters["physicsStepsPerFrame"] =
      static_cast<double>(runtime.clock().physicsSteps()) / static_cast<double>(runtime.clock().frame());
}
BENCHMARK(BM_Frame500BodiesWithQueries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
