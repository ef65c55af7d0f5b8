// Cost of one frame of a real level with a squad of 300 bodies (the leader and 299 soldiers), built
// from the game's own assets the way a level load builds it, without the screens: first while the
// road scrolls under the running squad, then while the squad stands and shoots at 60 enemies in
// view. Road items that would grow or thin the squad (panels, gates, captives, obstacles) are
// taken off the road so that every timed frame sees the same 300 bodies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "game/gameplay/SpawnEnemy.h"

namespace squadfire {
namespace {

constexpr int kBodies = 300;
constexpr int kEnemies = 60;
constexpr int kWarmUpFrames = 300;
// The soldiers' view mask (1024) sees this layer.
constexpr int kEnemyLayer = 10;
// The road is wound back before the squad reaches the finish line (70 units up the test stage).
constexpr float kRewindBelowZ = -40;

std::filesystem::path AssetRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

// A level of the test stage with its squad grown to kBodies, settled by the warm-up frames.
class SquadLevel {
 public:
  SquadLevel() : dataDir_(DataDir()) {
    RegisterGameComponents();
    sf::RuntimeOptions o;
    o.assetRoot = AssetRoot();
    o.dataDir = dataDir_;
    o.seed = 7;
    runtime_ = std::make_unique<sf::Runtime>(o);
    Build();
  }
  ~SquadLevel() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  SquadLevel(const SquadLevel&) = delete;
  SquadLevel& operator=(const SquadLevel&) = delete;

  sf::Runtime& runtime() { return *runtime_; }
  bool ok() const { return control_ != nullptr && road_ != nullptr; }
  PlayerControl& control() { return *control_; }
  sf::Transform& road() { return *road_; }

  /// World z of the squad's frontmost body.
  float FrontZ() const {
    float front = -1e9f;
    for (const auto& body : control_->rb) {
      if (body) front = std::max(front, body->transform().position().z);
    }
    return front;
  }

  /// Places kEnemies enemies on the road in a block just ahead of the squad.
  void PlaceEnemies() {
    const float front = FrontZ();
    for (int i = 0; i < kEnemies; ++i) {
      sf::SceneObject& o = runtime_->scene().CreateObject("BenchEnemy" + std::to_string(i), road_);
      o.SetLayer(kEnemyLayer);
      const float x = -2.7f + 0.6f * static_cast<float>(i % 10);
      const float z = front + 2.5f + 1.0f * static_cast<float>(i / 10);
      o.transform().SetPosition({x, 0, z});
      o.Attach<Enemy>();
      auto* capsule = o.Attach<sf::CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.8f);
    }
  }

 private:
  static std::filesystem::path DataDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("squadfire-squad-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  // Takes off the road what changes the number of bodies as the squad passes it.
  static void ClearRoadItems(sf::Scene& scene, sf::SceneObject& road) {
    std::vector<sf::SceneObject*> doomed;
    for (auto* c : road.GetAllBelow<Multiplier>(true)) doomed.push_back(&c->object());
    for (auto* c : road.GetAllBelow<Gate>(true)) doomed.push_back(&c->object());
    for (auto* c : road.GetAllBelow<SpawnEnemy>(true)) doomed.push_back(&c->object());
    for (auto* o : scene.AllTagged("Obstacle")) doomed.push_back(o);
    // A gate's panels lie under the gate: destroying the gate takes them with it.
    std::vector<sf::SceneObject*> roots;
    for (sf::SceneObject* o : doomed) {
      bool under = false;
      for (sf::SceneObject* other : doomed) {
        if (other == o) continue;
        for (const sf::Transform* t = o->transform().parent(); t; t = t->parent()) under |= &t->object() == other;
      }
      if (!under && std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
    }
    for (sf::SceneObject* o : roots) scene.DestroyNow(o);
  }

  void Build() {
    sf::Runtime& r = *runtime_;
    sf::Scene& scene = r.scene();
    sf::SceneObject& session = scene.CreateObject("GameManager");
    GameManager* gm = session.Attach<GameManager>();
    gm->ally = r.assets().Load<sf::Prefab>("Prefabs/Squad/Ally");

    sf::SceneObject& parent = scene.CreateObject("Level");
    sf::SceneObject* stage = r.assets().Spawn("Prefabs/Stages/TestStage", &parent.transform());
    if (!stage) return;
    LevelController* level = stage->Get<LevelController>();
    if (!level) return;
    if (!stage->transform().children().empty()) ClearRoadItems(scene, stage->transform().children()[0]->object());
    gm->SetLevelController(level);
    level->Init();
    control_ = level->playerControl.Get();
    road_ = level->road();
    if (!control_ || !road_ || control_->recruitment.empty() || !control_->recruitment[0]) {
      control_ = nullptr;
      return;
    }
    gm->SetIsGameplay(true);
    r.RunFrame();

    Recruitment& leader = *control_->recruitment[0];
    for (int i = 0; static_cast<int>(control_->rb.size()) < kBodies && i < kBodies * 2; ++i) {
      leader.SpawnAlly(-1.5f + 0.3f * static_cast<float>(i % 11), 0.3f + 0.2f * static_cast<float>(i / 11));
    }
    for (int i = 0; i < kWarmUpFrames; ++i) r.RunFrame();
    rewindZ_ = road_->position().z;
  }

 public:
  /// Winds the road back to where the warm-up left it once the squad nears the finish line.
  bool NeedsRewind() const { return road_->position().z < rewindZ_ + kRewindBelowZ; }
  void Rewind() {
    const sf::Vec3 p = road_->position();
    road_->SetPosition({p.x, p.y, rewindZ_});
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<sf::Runtime> runtime_;
  PlayerControl* control_ = nullptr;
  sf::Transform* road_ = nullptr;
  float rewindZ_ = 0;
};

void Report(benchmark::State& state, SquadLevel& level, std::int64_t frames) {
  state.counters["bodies"] = static_cast<double>(level.control().rb.size());
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["roadSpeed"] = level.control().roadSpeed;
  // Soldiers whose last scan found something in view: none while running, most while fighting.
  int seeing = 0;
  for (Ally* ally : level.control().object().GetAllBelow<Ally>()) seeing += !ally->hitColliders.empty();
  for (Ally* ally : level.road().object().GetAllBelow<Ally>()) seeing += !ally->hitColliders.empty();
  state.counters["seeing"] = seeing;
}

void BM_FrameSquadOf300Running(benchmark::State& state) {
  SquadLevel level;
  if (!level.ok()) {
    state.SkipWithError("the test stage did not build a squad");
    return;
  }
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (level.NeedsRewind()) {
      state.PauseTiming();
      level.Rewind();
      state.ResumeTiming();
    }
    level.runtime().RunFrame();
    ++frames;
  }
  Report(state, level, frames);
}
BENCHMARK(BM_FrameSquadOf300Running)->Unit(benchmark::kMillisecond);

void BM_FrameSquadOf300Fighting60Enemies(benchmark::State& state) {
  SquadLevel level;
  if (!level.ok()) {
    state.SkipWithError("the test stage did not build a squad");
    return;
  }
  level.PlaceEnemies();
  // Long enough for every soldier's scan to find the enemies and the road to stop.
  for (int i = 0; i < 120; ++i) level.runtime().RunFrame();
  std::int64_t frames = 0;
  for (auto _ : state) {
    level.runtime().RunFrame();
    ++frames;
  }
  Report(state, level, frames);
}
BENCHMARK(BM_FrameSquadOf300Fighting60Enemies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace squadfire
