/*
 * Builds a benchmark level once, from the constructor, and then holds it steady while a caller
 * times it. Boot plays a script into the level, empties the road, grows the squad and sets out the
 * enemies; a failure is kept as text in error_ rather than thrown. After that a caller checks ok()
 * and alternates Frame with Upkeep, which refills losses through the same GrowSquad and PlaceEnemy
 * that built the scene. The lists posts_ and standing_ share one slot index, while fallen_ follows
 * dead bodies until they are destroyed. FrameTimer stands apart and only averages the times given
 * to it.
 */
#include "bench/GameLevel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameBoot.h"
#include "app/Scenario.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyGroup.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "game/gameplay/SpawnEnemy.h"

namespace squadfire {
namespace {

// From boot into play on a new profile, as a player taps through it.
constexpr const char* kIntoPlay =
    "wait-state MENU 20\n"
    "wait-real 0.5\n"
    "tap Canvas/MainMenu/Play\n"
    "frames 3\n"
    "expect-state INGAME\n"
    "tap Canvas/Gameplay/Tutorial/Close\n"
    "frames 2\n";

// The road is wound back once it has scrolled this far, well before the finish line (70 units
// up the first stage's road) comes near the leader.
constexpr float kRewindAfter = 30;
// The enemy block: ten abreast across the road, one unit between rows, its first row this far
// ahead of the squad's front.
constexpr int kBlockColumns = 10;
constexpr float kBlockGap = 2.5f;
// Frames a fallen soldier or enemy lies on the road before it is cleared (a second: the fall
// and its effects have played).
constexpr std::uint64_t kClearAfterFrames = 60;
// Frames for a grown squad to take its formation, and for a fight to start.
constexpr int kSettleFrames = 180;
constexpr int kFightStartFrames = 60;

// Goes two folders up from the path this source was compiled under, so the source tree must still
// be there at run time.
std::filesystem::path AssetRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

std::filesystem::path FreshDataDir() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("squadfire-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // Process ids get reused: a folder left behind by a dead process would otherwise bring its old
  // profile into this run.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

bool Holds(sf::SceneObject& o) {
  return o.GetBelow<Multiplier>(true) || o.GetBelow<Gate>(true) || o.GetBelow<EnemyGroup>(true) ||
         o.GetBelow<SpawnEnemy>(true) || o.GetBelow<Enemy>(true) || o.GetBelow<Ally>(true) || o.HasTag("Obstacle");
}

}  // namespace

GameLevel::GameLevel(int soldiers, int enemies, std::uint64_t seed)
    : dataDir_(FreshDataDir()), wantedSoldiers_(soldiers), wantedEnemies_(enemies) {
  sf::RuntimeOptions o;
  o.assetRoot = AssetRoot();
  o.dataDir = dataDir_;
  o.seed = seed;
  runtime_ = std::make_unique<sf::Runtime>(o);
  Boot();
}

GameLevel::~GameLevel() {
  // The runtime goes before the folder it was given as its data folder. The error_code overload
  // below keeps a failed delete from throwing out of the destructor.
  runtime_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void GameLevel::Boot() {
  sf::Runtime& r = *runtime_;
  PrepareGame(r);
  std::string parseError;
  const auto script = Scenario::Parse(kIntoPlay, parseError);
  if (!script) {
    error_ = parseError;
    return;
  }
  if (const ScenarioResult played = script->Run(r); !played.ok) {
    error_ = "into play: " + played.error;
    return;
  }
  GameManager* gm = GameManager::Instance();
  LevelController* level = gm ? gm->LevelController() : nullptr;
  // Past this check squad_ and road_ are set together; on an earlier return both stay null, which
  // is what Upkeep tests for.
  if (!level || !level->playerControl || !level->road() || !gm->IsGameplay()) {
    error_ = "the level did not start";
    return;
  }
  squad_ = level->playerControl.Get();
  road_ = level->road();
  // Must come before the enemy block is placed: those enemies are road children too, and Holds
  // would pick them.
  ClearRoad();
  startRoadZ_ = road_->position().z;
  GrowSquad(wantedSoldiers_);
  for (int i = 0; i < kSettleFrames; ++i) {
    r.RunFrame();
    Upkeep();
  }
  if (wantedEnemies_ > 0) {
    const float front = FrontZ();
    for (int i = 0; i < wantedEnemies_; ++i) {
      // Enemy 23 stands in column 3 of row 2: x = -2.7 + 1.8 = -0.9 and z = front + 2.5 + 2 =
      // front + 4.5.
      const sf::Vec3 world(-2.7f + 0.6f * static_cast<float>(i % kBlockColumns), 0,
                           front + kBlockGap + 1.0f * static_cast<float>(i / kBlockColumns));
      // Posts are kept in road coordinates so that they scroll, and are wound back, with the road.
      // The empty entry added next gives PlaceEnemy a slot to fill.
      posts_.push_back(road_->ToLocalPoint(world));
      standing_.emplace_back();
      PlaceEnemy(i);
    }
    for (int i = 0; i < kFightStartFrames; ++i) {
      r.RunFrame();
      Upkeep();
    }
  }
  if (soldiers() != wantedSoldiers_) error_ = "the squad did not grow to its size";
}

void GameLevel::ClearRoad() {
  std::vector<sf::SceneObject*> doomed;
  for (sf::Transform* child : road_->children()) {
    if (Holds(child->object())) doomed.push_back(&child->object());
  }
  // Destroyed in a second pass, so that the list of children does not change while it is being
  // walked.
  for (sf::SceneObject* o : doomed) runtime_->scene().DestroyNow(o);
}

void GameLevel::GrowSquad(int count) {
  Recruitment* leader = squad_->recruitment.empty() ? nullptr : squad_->recruitment[0].Get();
  if (!leader) return;
  // Around the leader, as a gate's panels put them; the formation then spreads them out.
  for (int i = 0; i < count; ++i) {
    // Eleven across and ten deep: number 25 gets -1.5 + 0.9 = -0.6 and 0.3 + 0.4 = 0.7. The
    // pattern starts over after 110 soldiers.
    leader->SpawnAlly(-1.5f + 0.3f * static_cast<float>(i % 11), 0.3f + 0.2f * static_cast<float>((i / 11) % 10));
  }
}

// Leaves the slot as it was when the manager, the template or the spawn is missing, so the next
// Upkeep tries it again.
void GameLevel::PlaceEnemy(int slot) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->enemy) return;
  sf::SceneObject* e = runtime_->assets().Spawn(*gm->enemy, road_);
  if (!e) return;
  e->transform().SetLocalPosition(posts_[static_cast<std::size_t>(slot)]);
  e->transform().SetEulerDegrees({0, 180, 0});
  standing_[static_cast<std::size_t>(slot)] = e->Get<Enemy>();
}

float GameLevel::FrontZ() const {
  float front = -1e9f;
  for (const auto& body : squad_->rb) {
    if (body) front = std::max(front, body->transform().position().z);
  }
  return front;
}

void GameLevel::Frame() { runtime_->RunFrame(); }

void GameLevel::Upkeep() {
  if (!squad_ || !road_) return;
  sf::Scene& scene = runtime_->scene();
  const std::uint64_t frame = runtime_->clock().frame();
  // The road scrolls toward lower z. From a start of 0 it stays at -30 and jumps back to 0 once
  // below that.
  if (road_->position().z < startRoadZ_ - kRewindAfter) {
    const sf::Vec3 p = road_->position();
    road_->SetPosition({p.x, p.y, startRoadZ_});
  }
  // The fallen: noted once, cleared a second later.
  for (sf::Transform* child : road_->children()) {
    sf::SceneObject& o = child->object();
    const Ally* ally = o.Get<Ally>();
    const Enemy* enemy = o.Get<Enemy>();
    if (!(ally && ally->isDie) && !(enemy && enemy->isDie)) continue;
    // A body is listed once, so its frame count runs from the first sighting and not from the
    // latest call.
    const bool known = std::any_of(fallen_.begin(), fallen_.end(), [&](const Fallen& f) { return f.object == &o; });
    if (!known) fallen_.push_back({&o, frame});
  }
  std::vector<sf::SceneObject*> clear;
  std::erase_if(fallen_, [&](const Fallen& f) {
    if (!f.object) return true;
    // A body first seen dead at frame 100 is kept through frame 159 and destroyed at 160.
    if (frame - f.since < kClearAfterFrames) return false;
    clear.push_back(f.object.Get());
    return true;
  });
  for (sf::SceneObject* o : clear) scene.DestroyNow(o);
  // Runs after the scan for the fallen: refilling a slot overwrites its reference to the dead
  // enemy, whose body is from then on followed only through fallen_.
  for (std::size_t i = 0; i < standing_.size(); ++i) {
    if (!standing_[i] || standing_[i]->isDie) PlaceEnemy(static_cast<int>(i));
  }
  // Only a shortfall is made up; a surplus is left alone.
  if (const int missing = wantedSoldiers_ - soldiers(); missing > 0) GrowSquad(missing);
}

// The list rb includes the leader, so 300 entries mean 299 soldiers; the clamp turns an empty list
// into 0 instead of -1.
int GameLevel::soldiers() const { return squad_ ? std::max(0, static_cast<int>(squad_->rb.size()) - 1) : 0; }

int GameLevel::enemiesAlive() const {
  int alive = 0;
  for (const auto& e : standing_) alive += e && !e->isDie;
  return alive;
}

int GameLevel::seeing() const {
  int n = 0;
  for (const auto& r : squad_->recruitment) {
    if (!r) continue;
    if (const Ally* a = r->object().Get<Ally>(); a && !a->hitColliders.empty()) ++n;
    if (const Player* p = r->object().Get<Player>(); p && !p->hitColliders.empty()) ++n;
  }
  return n;
}

// Mixes in one 32-bit word per coordinate, squad first and then enemies by slot. The order counts:
// two bodies that swap places change the result.
std::uint64_t GameLevel::digest() const {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&](const sf::Vec3& p) {
    for (float f : {p.x, p.y, p.z}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
  };
  for (const auto& body : squad_->rb) {
    if (body) add(body->transform().position());
  }
  for (const auto& e : standing_) {
    if (e) add(e->transform().position());
  }
  return h;
}

std::vector<sf::Vec3> GameLevel::SquadPositions() const {
  std::vector<sf::Vec3> out;
  for (const auto& body : squad_->rb) {
    if (body) out.push_back(body->transform().position());
  }
  return out;
}

std::vector<sf::Vec3> GameLevel::EnemyPositions() const {
  std::vector<sf::Vec3> out;
  for (const auto& e : standing_) {
    if (e && !e->isDie) out.push_back(e->transform().position());
  }
  return out;
}

int GameLevel::kills() const {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->TempMoney() : 0;
}

int BenchEpisodes() {
  const char* asked = std::getenv("SQUADFIRE_BENCH_EPISODES");
  const int n = asked ? std::atoi(asked) : 0;
  // Unset, non-numeric, zero and negative values all give 20, since atoi returns 0 for text
  // without a leading number.
  return n > 0 ? n : 20;
}

void FrameTimer::Add(double ms) {
  runningMs += ms;
  // Only full episodes count: 70 frames give two means, and the last 10 frames stay out of the
  // results.
  if (++inEpisode < kEpisodeFrames) return;
  episodeMs.push_back(runningMs / kEpisodeFrames);
  runningMs = 0;
  inEpisode = 0;
}

double FrameTimer::MedianMs() const {
  if (episodeMs.empty()) return 0;
  std::vector<double> sorted = episodeMs;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  // Means of 4, 6, 8 and 10 ms give (6 + 8) / 2 = 7. The sort works on a copy, so episodeMs keeps
  // its order in time.
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The lowest episode mean, not the fastest single frame; 0 when no episode has finished.
double FrameTimer::MinMs() const {
  return episodeMs.empty() ? 0 : *std::min_element(episodeMs.begin(), episodeMs.end());
}

}  // namespace squadfire
