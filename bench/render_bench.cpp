// Cost of drawing one frame of a fight at phone size off-screen: a squad of 300 soldiers facing
// 60 enemies on the test stage's road over the water, with muzzle flashes in the air, built from
// the game's own prefabs and lit like the play scene. Each frame is drawn and waited for (glFinish),
// so the time is the whole frame's, and it is reported as a share of the 16.7 ms a 60 Hz frame
// has. The label names the GL renderer: on a machine without a GPU it is Mesa's llvmpipe.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Material.h"
#include "engine/core/Runtime.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/Image.h"
#include "engine/render/gl/InstanceBatches.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"

namespace squadfire {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSoldiers = 300;
constexpr int kEnemies = 60;
constexpr int kFlashes = 40;
// The squad's middle, ahead of the camera as the camera rig keeps it.
constexpr float kSquadZ = 3;
constexpr double kBudgetMs = 1000.0 / 60.0;

std::filesystem::path AssetRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

/// The fight, built once; nothing in it moves (only drawing is timed).
class FightScene {
 public:
  FightScene() {
    dataDir_ = std::filesystem::temp_directory_path() / ("squadfire-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    RegisterGameComponents();
    sf::RuntimeOptions o;
    o.assetRoot = AssetRoot();
    o.dataDir = dataDir_;
    o.seed = 3;
    runtime_ = std::make_unique<sf::Runtime>(o);
    runtime_->screen().SetSize(kWidth, kHeight);
    Build();
  }
  ~FightScene() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  FightScene(const FightScene&) = delete;
  FightScene& operator=(const FightScene&) = delete;

  sf::Runtime& runtime() { return *runtime_; }
  bool ok() const { return soldiers_ == kSoldiers && enemies_ == kEnemies; }

 private:
  void Build() {
    sf::Runtime& r = *runtime_;
    sf::Scene& scene = r.scene();
    // As the play scene places them.
    sf::SceneObject& eye = scene.CreateObject("MainCamera");
    eye.SetTag(sf::Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 6, -7});
    eye.transform().SetEulerDegrees({36, 0, 0});
    eye.Attach<sf::Camera>()->fieldOfView = 65.8f;
    sf::SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerDegrees({50, -30, 0});
    sun.Attach<sf::Light>()->intensity = 1.1f;
    sf::RenderSettings::Of(r).SetSkyMaterial(r.assets().Load<sf::Material>("Materials/Sky/Sky1"));

    r.assets().Spawn("Prefabs/Environment/Water");
    sf::SceneObject& level = scene.CreateObject("Level");
    r.assets().Spawn("Prefabs/Stages/TestStage", &level.transform());

    // The squad in rings around the leader, as the formation lays it out.
    for (int i = 0; i < kSoldiers; ++i) {
      const float ring = std::floor(std::sqrt(static_cast<float>(i)));
      const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even disc
      const sf::Vec3 at(std::cos(angle) * ring * 0.3f, 0, kSquadZ + std::sin(angle) * ring * 0.3f);
      if (sf::SceneObject* s = r.assets().Spawn("Prefabs/Squad/Ally", &level.transform())) {
        s->transform().SetPosition(at);
        ++soldiers_;
      }
    }
    // The front row shooting: flashes just ahead of the squad, across its width.
    for (int i = 0; i < kFlashes; ++i) {
      const float x = -2.6f + 5.2f * static_cast<float>(i) / (kFlashes - 1);
      Flash(level, {x, 0.9f, kSquadZ + std::sqrt(std::max(0.0f, 27.0f - x * x)) + 0.4f});
    }
    for (int i = 0; i < kEnemies; ++i) {
      const sf::Vec3 at(-2.7f + 0.6f * static_cast<float>(i % 10), 0, kSquadZ + 9 + 1.0f * static_cast<float>(i / 10));
      if (sf::SceneObject* e = r.assets().Spawn("Prefabs/Squad/Enemy", &level.transform())) {
        e->transform().SetPosition(at);
        e->transform().SetEulerDegrees({0, 180, 0});
        ++enemies_;
      }
    }
  }
  /// A muzzle flash in the air at `at`.
  void Flash(sf::SceneObject& level, const sf::Vec3& at) {
    sf::SceneObject* flash = runtime_->assets().Spawn("Prefabs/VFX/Gunfire", &level.transform());
    if (flash == nullptr) return;
    flash->transform().SetPosition(at);
    if (auto* effect = flash->Get<sf::ParticleEffect>()) effect->Simulate(0.03f);
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<sf::Runtime> runtime_;
  int soldiers_ = 0;
  int enemies_ = 0;
};

void BM_RenderFightOf300Against60(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  FightScene fight;
  if (!fight.ok()) {
    state.SkipWithError("the fight could not be built from the game's prefabs");
    return;
  }
  sf::gl::OffscreenRenderer renderer(fight.runtime(), kWidth, kHeight);
  if (!renderer.ready()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  renderer.Draw();  // first frame: buffers grow to size
  renderer.Finish();
  // SQUADFIRE_BENCH_PICTURE=file.png keeps the frame being timed, to see what was measured.
  if (const char* picture = std::getenv("SQUADFIRE_BENCH_PICTURE"); picture != nullptr && *picture != 0) {
    sf::gl::WritePng(renderer.Render(), picture);
  }
  double totalMs = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.Draw();
    renderer.Finish();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  const sf::gl::SceneDrawStats& stats = renderer.frame()->scene().stats();
  const double frameMs = frames > 0 ? totalMs / static_cast<double>(frames) : 0;
  state.counters["frame_ms"] = frameMs;
  state.counters["budget_share"] = frameMs / kBudgetMs;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = static_cast<double>(stats.instances);
  state.counters["culled"] = static_cast<double>(stats.culled);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["particles"] = static_cast<double>(stats.particles);
  state.SetLabel(renderer.glRenderer() + ", " + std::to_string(kWidth) + "x" + std::to_string(kHeight));
}
BENCHMARK(BM_RenderFightOf300Against60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU's share of the frame above: sorting the same scene's renderers into instanced groups.
void BM_CollectFightBatches(benchmark::State& state) {
  FightScene fight;
  if (!fight.ok()) {
    state.SkipWithError("the fight could not be built from the game's prefabs");
    return;
  }
  sf::gl::InstanceBatches batches;
  for (auto _ : state) {
    batches.Collect(fight.runtime().scene());
    benchmark::DoNotOptimize(batches.batches().data());
  }
  state.counters["instances"] = static_cast<double>(batches.instanceCount());
}
BENCHMARK(BM_CollectFightBatches)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace squadfire
