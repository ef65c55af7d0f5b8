// Levels won and lost through the headless game, on the real assets: the test stage played as
// level 1 through its panel, gate, captives and enemy group up to the base, and a stage of strong
// enemies that the lone leader cannot survive, once with the revive taken and once more; the win
// and the loss are paid out on their screens and end in the menu.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/assets/AssetStore.h"
#include "engine/platform/services/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/SpawnEnemy.h"
#include "game/gameplay/TreasureChest.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

// Straight through the "+10" panel, the right-hand "x2" and the captives, then a drag to the
// right past the wall that stands on the centre line (the leader dies at a touch), before the
// enemy group on the road.
constexpr const char* kDodgeTheWall =
    "wait 4.8\n"
    "press 540 400\n"
    "drag 450 0 25\n"
    "release\n";

// A frame is 1/60 s; waits end on the first frame past their time.
constexpr double kFrame = 1.0 / 60.0;
// Half the time within which a requested effect's copy is placed (it is loaded in the background).
constexpr double kEffectLoad = 0.1;

/// Game time of the first trace line of `event` whose `key` equals `value`, if any.
std::optional<double> FirstTime(const sf::Trace& trace, const char* event, const char* key,
                                const nlohmann::json& value) {
  for (const nlohmann::json& line : trace.Events(event)) {
    if (line.contains(key) && line[key] == value) return line["time"].get<double>();
  }
  return std::nullopt;
}

/// Every trace line of `event` whose `key` equals `value`.
std::vector<nlohmann::json> Lines(const sf::Trace& trace, const char* event, const char* key,
                                  const nlohmann::json& value) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& line : trace.Events(event)) {
    if (line.contains(key) && line[key] == value) out.push_back(line);
  }
  return out;
}

/// A temporary copy of the real assets, whose stage 1 a test replaces (level 1 plays it), and a
/// data folder for a new profile.
struct PlayedStage : ::testing::Test {
  const test::TempFolder dataFolder{"combat"};
  const std::filesystem::path& data = dataFolder.path();
  test::AssetCopy assets;
  void UseAsStage1(const std::string& stage) { assets.PlayFirst(stage); }
  void WriteStage1(const std::string& json) { std::ofstream(assets.path() / "Prefabs/Stages/Stage1.prefab") << json; }

  static GameManager& Session() { return *GameManager::Instance(); }
  static LevelController* Level() { return Session().LevelController(); }
  /// Enemy soldiers in the level (on the road and sent out), and how many of them are dead.
  static std::pair<int, int> Enemies(sf::Scene& scene) {
    int all = 0, dead = 0;
    for (Enemy* e : scene.All<Enemy>()) {
      ++all;
      dead += e->isDie;
    }
    return {all, dead};
  }
};

struct WinOnTheTestStage : PlayedStage {
  WinOnTheTestStage() { UseAsStage1("TestStage"); }
};

TEST_F(WinOnTheTestStage, TheBaseFallsAtItsTwentiethShotAndTheFinishRunsOnTime) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  ASSERT_TRUE(Session().IsGameplay());
  ASSERT_NE(Level(), nullptr);
  const int roadEnemies = Enemies(game.runtime().scene()).first;
  EXPECT_EQ(roadEnemies, 4) << "the test stage's one enemy group";
  ASSERT_TRUE(game.Play(kDodgeTheWall));
  ASSERT_TRUE(Level()->playerControl);
  EXPECT_GE(Level()->playerControl->rb.size(), 20u) << "the gates and the captives have joined";
  sf::Ref<Base> base = Level()->baseTower;
  ASSERT_TRUE(base);
  const int fullHp = base->hp;
  ASSERT_EQ(fullHp, 100);

  // Frame by frame up to the fall: each shot takes 5; the level ends in the frame of the last one.
  sf::Runtime& rt = game.runtime();
  int lastHp = fullHp;
  bool fell = false;
  for (int frame = 0; frame < 60 * 90 && !fell; ++frame) {
    rt.RunFrame();
    ASSERT_TRUE(base) << "the base outlives its fall";
    const bool finished = !game.trace().Events("level_finished").empty();
    if (base->hp != lastHp) {
      EXPECT_EQ((lastHp - base->hp) % 5, 0) << "shots take 5 hit points each";
      lastHp = base->hp;
    }
    EXPECT_EQ(finished, base->hp <= 0) << "the level ends exactly when the base's hit points run out";
    fell = finished;
  }
  ASSERT_TRUE(fell) << "the squad never brought the base down";
  EXPECT_EQ(base->hp, 0) << "20 shots of 5: not one more, not one less";
  EXPECT_EQ((fullHp - base->hp) / 5, 20);

  const sf::Trace& trace = game.trace();
  const std::vector<nlohmann::json> finishedLines = trace.Events("level_finished");
  ASSERT_EQ(finishedLines.size(), 1u);
  EXPECT_EQ(finishedLines[0]["win"], true);
  EXPECT_EQ(finishedLines[0]["level"], 1);
  const double fall = finishedLines[0]["time"].get<double>();

  // The kills so far: every enemy of the road group and every defender.
  const auto [enemies, dead] = Enemies(rt.scene());
  EXPECT_EQ(enemies, roadEnemies + base->defenderCount);
  EXPECT_EQ(dead, enemies) << "the base is only seen once its defenders are down";
  EXPECT_EQ(Session().TempMoney(), dead) << "one coin a kill, before the finish reward";
  EXPECT_EQ(Session().TempKill(), base->defenderCount) << "the road group fell before the finish line";

  // The chest and the reward come 1 s after the fall, at the base.
  ASSERT_TRUE(game.Play("wait 0.9\n"));
  EXPECT_EQ(rt.scene().First<TreasureChest>(), nullptr) << "no chest before 1 s";
  EXPECT_EQ(Session().TempMoney(), dead);
  ASSERT_TRUE(game.Play("wait 0.2\n"));
  TreasureChest* chest = rt.scene().First<TreasureChest>();
  ASSERT_NE(chest, nullptr) << "the chest after 1 s";
  EXPECT_LT(glm::length(chest->transform().position() - base->transform().position()), 1e-3f);
  EXPECT_EQ(Session().UpgradeCoin(), 1);
  EXPECT_EQ(Session().TempMoney(), dead + 70 + 5 * 1) << "the kills and 70 + 5 x UpgradeCoin";

  ASSERT_TRUE(game.Play("wait-state WIN 10\nwait 1.5\n"));

  // What happens at the fall, then 1 s, 6 s and 7 s after it.
  for (const char* clip : {"Explode_01", "Finish_Cheer", "Finish_Hole_01"}) {
    const std::vector<nlohmann::json> sounds = Lines(trace, "sound", "clip", clip);
    ASSERT_FALSE(sounds.empty()) << clip;
    EXPECT_NEAR(sounds.back()["time"].get<double>(), fall, 1e-6) << clip;
  }
  const std::vector<nlohmann::json> confetti = Lines(trace, "effect", "name", "Confetti_Direct");
  ASSERT_EQ(confetti.size(), 2u) << "one each side of the base";
  // Effects are loaded in the background, so their copies appear a few frames after the request.
  for (const nlohmann::json& c : confetti) EXPECT_NEAR(c["time"].get<double>(), fall + kEffectLoad, kEffectLoad);
  const std::optional<double> explode = FirstTime(trace, "effect", "name", "Base_Explode");
  ASSERT_TRUE(explode);
  EXPECT_NEAR(*explode, fall + kEffectLoad, kEffectLoad);

  const std::optional<double> win = FirstTime(trace, "state", "state", "WIN");
  ASSERT_TRUE(win);
  EXPECT_NEAR(*win, fall + 6, 2 * kFrame) << "1 s to the chest, then 5 s to the win screen";
  const std::optional<double> level = FirstTime(trace, "profile", "key", "level");
  const std::optional<double> wins = FirstTime(trace, "profile", "key", "winLevel");
  ASSERT_TRUE(level && wins);
  EXPECT_NEAR(*level, *win + 1, 2 * kFrame) << "the level advances 1 s after the win screen is asked for";
  EXPECT_NEAR(*level, fall + 7, 2 * kFrame) << "and 7 s after the base fell, not at the fall";
  EXPECT_NEAR(*wins, *level, 1e-6);
  EXPECT_EQ(Session().Level(), 2);
  EXPECT_EQ(Session().WinLevel(), 1);
  EXPECT_EQ(Lines(trace, "profile", "key", "level").back()["value"], 2);
  EXPECT_EQ(Session().TempMoney(), dead + 70 + 5 * 1) << "the win screen pays it; the finish adds nothing more";

  // The player goes on to the reward view and claims the coins plainly: they land, and the menu
  // opens over level 2, built behind the transition's cover.
  const int money = Session().Money();
  const int reward = Session().TempMoney();
  const std::size_t loads = trace.Events("level_loaded").size();
  ASSERT_TRUE(game.Play("tap Canvas/Win/Continue\nframes 2\ntap Canvas/Win/Claim\nwait-state MENU 15\n"));
  EXPECT_EQ(Session().Money(), money + reward);
  const std::vector<nlohmann::json> built = trace.Events("level_loaded");
  ASSERT_EQ(built.size(), loads + 1);
  EXPECT_EQ(built.back()["level"], 2);
  EXPECT_FALSE(Session().IsGameplay()) << "the next level waits for the play button";
}

// A short road with nothing to grow the squad by: a new profile's leader, alone with 10 hit
// points, runs into eight enemies, and his base and finish line lie far beyond them.
constexpr const char* kAmbush = R"({
  "name": "Stage1",
  "components": [{"type": "LevelController", "fields": {"playerObj": {"asset": "Prefabs/Squad/Squad"}}}],
  "children": [{
    "name": "Road",
    "components": [{"type": "BoxCollider", "fields": {"size": [7, 0.4, 140], "center": [0, -0.2, 55]}}],
    "children": [
      {"name": "Finish", "tag": "Finish", "position": [0, 0, 80], "components": ["Finish",
        {"type": "BoxCollider", "fields": {"trigger": true, "size": [8, 3, 1], "center": [0, 1.5, 0]}}]},
      {"name": "Base", "layer": 10, "position": [0, 0, 105], "components": [{"type": "Base", "fields": {"hp": 100}},
        {"type": "BoxCollider", "fields": {"size": [4, 4, 3], "center": [0, 2, 0]}}]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E0", "position": [-1.2, 0, 12], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E1", "position": [-0.4, 0, 12], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E2", "position": [0.4, 0, 12], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E3", "position": [1.2, 0, 12], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E4", "position": [-1.2, 0, 13], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E5", "position": [-0.4, 0, 13], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E6", "position": [0.4, 0, 13], "rotation": [0, 180, 0]},
      {"prefab": "Prefabs/Squad/Enemy", "name": "E7", "position": [1.2, 0, 13], "rotation": [0, 180, 0]}
    ]
  }]
})";

TEST_F(WinOnTheTestStage, AFallenSoldierBleedsFirstAndLiesDownWhenItsBloodHasFallen) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  ASSERT_TRUE(game.Play(kDodgeTheWall));
  sf::Runtime& rt = game.runtime();
  // Up to the first soldier killed in the fight with the enemy group.
  Ally* fallen = nullptr;
  for (int frame = 0; frame < 60 * 60 && !fallen; ++frame) {
    rt.RunFrame();
    for (Ally* ally : rt.scene().All<Ally>()) {
      if (ally->isDie) fallen = ally;
    }
  }
  ASSERT_NE(fallen, nullptr) << "no soldier fell";
  ASSERT_EQ(fallen->bloods.size(), 3u);
  const auto bleeds = Lines(game.trace(), "effect", "name", "Blood");
  ASSERT_FALSE(bleeds.empty()) << "a death writes its blood line";
  EXPECT_NEAR(bleeds.front()["time"].get<double>(), rt.clock().time(), kFrame);
  for (const auto& blood : fallen->bloods) {
    ASSERT_TRUE(blood);
    EXPECT_TRUE(blood->object().shownSelf()) << "all three burst";
  }
  rt.RunFrame();
  EXPECT_GT(fallen->bloods[0]->particles().size(), 0u) << "the first blood is in the air";
  // The drops fall within a second; then the effect hides and the soldier lies where it fell.
  sf::Ref<Ally> watched(fallen);
  bool hidden = false;
  for (int frame = 0; frame < 90 && watched && !hidden; ++frame) {
    rt.RunFrame();
    hidden = !watched->bloods[0]->object().shownSelf();
  }
  ASSERT_TRUE(watched);
  EXPECT_TRUE(hidden) << "the blood effect never ended";
  EXPECT_FALSE(watched->col->enabled());
  EXPECT_EQ(watched->transform().parent(), Level()->road()) << "on the road, where it fell";
}

struct LossToAnAmbush : PlayedStage {
  LossToAnAmbush() { WriteStage1(kAmbush); }
};

TEST_F(LossToAnAmbush, TheFirstFallOffersTheReviveAndTheSecondLosesTheLevel) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  ASSERT_NE(Level(), nullptr);
  sf::Ref<Player> leader = Level()->player;
  sf::Ref<PlayerControl> squad = Level()->playerControl;
  ASSERT_TRUE(leader && squad && squad->road);
  ASSERT_EQ(squad->rb.size(), 1u) << "a new profile starts with the leader alone";
  EXPECT_FLOAT_EQ(leader->hp, 10);

  ASSERT_TRUE(game.Play("wait-state REVIVE 20\n"));
  const sf::Trace& trace = game.trace();
  EXPECT_TRUE(trace.Events("level_finished").empty()) << "the first fall is not the end";
  EXPECT_TRUE(leader->isDie);
  EXPECT_FALSE(Session().IsGameplay());
  EXPECT_FALSE(Session().IsRevive());

  // The level stands still behind the revive screen: the road, the leader and the enemies.
  const sf::Vec3 road = squad->road->position();
  const sf::Vec3 body = leader->transform().position();
  const int deadBefore = Enemies(game.runtime().scene()).second;
  game.runtime().RunFrames(90);
  EXPECT_EQ(squad->road->position(), road) << "the road stops";
  EXPECT_NEAR(glm::length(leader->transform().position() - body), 0.0f, 1e-4f) << "the squad no longer moves";
  EXPECT_EQ(Enemies(game.runtime().scene()).second, deadBefore);
  EXPECT_TRUE(Lines(trace, "state", "state", "LOSE").empty()) << "the countdown has not run out yet";

  // The player takes the revive: the rewarded ad runs to its reward (the headless viewer watches
  // it to the end), and the leader comes back at full strength.
  ASSERT_TRUE(game.Play("tap Canvas/Revive/Revive\nwait-state INGAME 10\n"));
  EXPECT_EQ(Lines(trace, "ad", "action", "rewarded").size(), 1u);
  EXPECT_EQ(Lines(trace, "state", "state", "INGAME").size(), 2u) << "back in the level";
  EXPECT_TRUE(Session().IsRevive());
  EXPECT_TRUE(Session().IsGameplay());
  EXPECT_FALSE(leader->isDie);
  EXPECT_FLOAT_EQ(leader->hp, 10);

  // The enemies are still there; the second fall reports the loss without another offer.
  ASSERT_TRUE(game.Play("wait-state LOSE 20\n"));
  const std::vector<nlohmann::json> finished = trace.Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], false);
  EXPECT_EQ(finished[0]["level"], 1);
  EXPECT_EQ(Lines(trace, "state", "state", "REVIVE").size(), 1u) << "one revive a level";
  EXPECT_TRUE(leader->isDie);
  const std::vector<nlohmann::json> reports = Lines(trace, "analytics", "name", "Level1");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back()["kind"], sf::ProgressionStatusName(sf::ProgressionStatus::Fail));
  EXPECT_EQ(Session().Level(), 1) << "a loss does not advance the level";
  EXPECT_TRUE(Lines(trace, "profile", "key", "level").empty());

  // The consolation: 10 coins, whatever the level earned, and the menu over level 1 rebuilt.
  const int money = Session().Money();
  ASSERT_TRUE(game.Play("frames 2\ntap Canvas/Lose/Continue\nwait-state MENU 15\n"));
  EXPECT_EQ(Session().Money(), money + 10);
  EXPECT_EQ(trace.Events("level_loaded").back()["level"], 1);
}

// The enemies the stages place on their roads: standing on the road itself, on the enemies'
// layer, facing the squad, short of the finish line, each group behind something that grows the
// squad first; and more of them, in more groups, on later stages.
TEST(StageEnemies, StandOnTheRoadFacingTheSquadBehindAGrowthAndGrowInNumber) {
  const test::TempFolder dataFolder{"stage-enemies"};
  const std::filesystem::path& data = dataFolder.path();
  {
    HeadlessGame game(data);
    sf::Runtime& rt = game.runtime();
    std::vector<int> enemiesOn(51, 0);
    for (int n = 1; n <= 50; ++n) {
      SCOPED_TRACE("Stage" + std::to_string(n));
      sf::SceneObject* stage = rt.assets().Spawn("Prefabs/Stages/Stage" + std::to_string(n));
      ASSERT_NE(stage, nullptr);
      sf::Transform& road = *stage->transform().children()[0];
      float firstGrowth = 1e9f;
      for (Multiplier* m : stage->GetAllBelow<Multiplier>())
        firstGrowth = std::min(firstGrowth, m->transform().position().z);
      for (SpawnEnemy* g : stage->GetAllBelow<SpawnEnemy>())
        firstGrowth = std::min(firstGrowth, g->transform().position().z);
      const float finish = stage->GetBelow<Finish>(true)->transform().position().z;
      const std::vector<Enemy*> enemies = stage->GetAllBelow<Enemy>();
      ASSERT_GE(enemies.size(), 3u);
      enemiesOn[static_cast<std::size_t>(n)] = static_cast<int>(enemies.size());
      for (Enemy* e : enemies) {
        const sf::Transform& t = e->transform();
        EXPECT_EQ(t.parent(), &road) << e->object().name();
        EXPECT_EQ(e->object().layer(), 10) << e->object().name();
        EXPECT_LT(t.forward().z, -0.99f) << e->object().name() << " faces the squad";
        EXPECT_GT(t.position().z, firstGrowth) << e->object().name() << " stands past the first gate or captives";
        EXPECT_LT(t.position().z, finish) << e->object().name() << " stands short of the finish line";
        EXPECT_LT(std::abs(t.position().x), 3.0f) << e->object().name() << " stands on the road";
      }
      rt.scene().DestroyNow(stage);
    }
    auto sum = [&](int from, int to) {
      int total = 0;
      for (int n = from; n <= to; ++n) total += enemiesOn[static_cast<std::size_t>(n)];
      return total;
    };
    EXPECT_LT(sum(1, 10), sum(11, 20));
    EXPECT_LT(sum(11, 20), sum(41, 50)) << "the last stages hold several large groups";
  }
}

// The shipped stages played by a new profile's squad that is never steered, taking whatever lies
// on the centre line: the first stage is won that way, a late one, with its larger enemy groups
// and full set of defenders, costs the leader his life (it wants better gates or upgrades).
struct UnsteeredCase {
  int stage;
  const char* ending;  // the first of WIN and REVIVE the level reaches
};

class UnsteeredSquad : public PlayedStage, public ::testing::WithParamInterface<UnsteeredCase> {};

TEST_P(UnsteeredSquad, WinsTheFirstStageAndFallsOnALateOne) {
  const UnsteeredCase c = GetParam();
  if (c.stage != 1) UseAsStage1("Stage" + std::to_string(c.stage));
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  std::string ending;
  for (int frame = 0; frame < 60 * 120 && ending.empty(); ++frame) {
    game.runtime().RunFrame();
    for (const nlohmann::json& line : game.trace().Events("state")) {
      if (line["state"] == "WIN" || line["state"] == "REVIVE") ending = line["state"].get<std::string>();
    }
  }
  EXPECT_EQ(ending, c.ending);
  EXPECT_GT(Enemies(game.runtime().scene()).second, 0) << "the squad met enemies on the way";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, UnsteeredSquad,
                         ::testing::Values(UnsteeredCase{1, "WIN"}, UnsteeredCase{44, "REVIVE"}));

}  // namespace
}  // namespace squadfire
