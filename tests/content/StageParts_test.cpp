// The components that build a stage's repeated parts when they are created: the road's surface,
// kerbs, dashes and ground, and an enemy group's enemies, on the real materials and enemy prefab.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyGroup.h"
#include "game/gameplay/Road.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

// Builds a small road or enemy group in an empty scene and checks the objects its component adds
// on creation. Make attaches the component without creating it, lets the test set the fields, then
// completes creation, the point at which the parts appear. Tests with full data compare names,
// order and local positions and expect no warning. Tests that leave a needed field out expect
// nothing to be built and a warning that tells which field or object is at fault.
class StageParts : public ContentFixture {
 protected:
  /// A component of type T on `object`, its fields set by `set` before its Created() runs, as a
  /// prefab's would be.
  template <class T, class Set>
  T& Make(sf::SceneObject& object, Set set) {
    // Creation is held back here because Road and EnemyGroup read their fields in it. Created at
    // once, a Road would still have its default length and lay nothing.
    auto* c = static_cast<T*>(object.AttachOfType(sf::TypeOf<T>(), /*runCreated=*/false));
    set(*c);
    object.CompleteCreation(*c);
    return *c;
  }
  // Direct children only, in sibling order, so comparing the result checks the order as well as
  // the names.
  static std::vector<std::string> ChildNames(const sf::SceneObject& o) {
    std::vector<std::string> names;
    for (const sf::Transform* t : o.transform().children()) names.push_back(t->object().name());
    return names;
  }
};

TEST_F(StageParts, RoadLaysItsPartsBeforeTheStagesChildrenAndSizesItsGround) {
  sf::SceneObject& road = scene().CreateObject("Road");
  // Added before the Road component so that there is a child for the new parts to go in front of;
  // the list below expects it last.
  scene().CreateObject("Finish", &road.transform());
  Make<Road>(road, [](Road& r) {
    r.length = 50;
    r.dashesEnd = 17;
  });
  EXPECT_EQ(ChildNames(road), (std::vector<std::string>{"Surface", "KerbLeft", "KerbRight", "Dashes", "Finish"}));
  // From z -15 (behind the squad) to 35: the middle at 10.
  sf::Transform* surface = road.transform().Find("Surface");
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->localPosition(), sf::Vec3(0, static_cast<float>(-0.1), 10));
  EXPECT_EQ(surface->localScale(), sf::Vec3(7, static_cast<float>(0.2), 50));
  auto* look = surface->object().Get<sf::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->material(), nullptr);
  EXPECT_EQ(look->material()->path, "Materials/World/Road");
  // The road is 7 wide, so its edge lies at 3.5 and each kerb is centred 0.15 beyond it, mirrored
  // left and right.
  EXPECT_EQ(road.transform().Find("KerbLeft")->localPosition().x, static_cast<float>(-3.65));
  EXPECT_EQ(road.transform().Find("KerbRight")->localPosition().x, static_cast<float>(3.65));
  // Every 8 from z 0 while short of 17.
  sf::Transform* dashes = road.transform().Find("Dashes");
  ASSERT_NE(dashes, nullptr);
  EXPECT_EQ(ChildNames(dashes->object()), (std::vector<std::string>{"Dash0", "Dash1", "Dash2"}));
  // Dashes start at 0, 8 and 16; the next would be at 24, past the end of 17.
  EXPECT_EQ(dashes->children()[2]->localPosition().z, 16.0f);
  auto* ground = road.Get<sf::BoxCollider>();
  ASSERT_NE(ground, nullptr);
  // The collider sits on the road object itself, not on Surface. Its centre lies half its height
  // down, so it spans y -0.4 to 0, with its top level with the road's origin, and z -15 to 35 like
  // the surface.
  EXPECT_EQ(ground->size(), sf::Vec3(7, static_cast<float>(0.4), 50));
  EXPECT_EQ(ground->center(), sf::Vec3(0, static_cast<float>(-0.2), 10));
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(StageParts, RoadWithoutALengthSaysSoAndLaysNothing) {
  sf::SceneObject& road = scene().CreateObject("Road");
  // The setter leaves every field alone, so this also pins down that the default length counts as
  // none.
  Make<Road>(road, [](Road&) {});
  EXPECT_TRUE(road.transform().children().empty());
  EXPECT_GT(warnings_.CountProblems("length"), 0) << warnings_.Dump();
}

TEST_F(StageParts, EnemyGroupStandsItsEnemiesInCentredRowsOnTheRoadFacingAsTheGroupDoes) {
  struct Case {
    int count;
    int columns;
    std::vector<sf::Vec2> at;  // (x, z) on the road of each enemy, in order
  };
  // The group's first row is centred on x 1 at z 57.33; rows lie 0.9 apart.
  const auto f = [](double v) { return static_cast<float>(v); };
  // Each row is centred by its own number of enemies, so a short last row is not aligned to the
  // left. An enemy's x is 1 + (i - (n - 1) / 2) * 0.9 for place i in a row of n. Six in rows of
  // four give a first row from 1 - 1.35 = -0.35 to 2.35, then a row of two at 0.55 and 1.45, with
  // z 0.9 further on. Three in rows of four make one row of three, from 0.1 to 1.9.
  const std::vector<Case> cases = {
      {3, 4, {{f(0.1), f(57.33)}, {1, f(57.33)}, {f(1.9), f(57.33)}}},
      {6,
       4,
       {{f(-0.35), f(57.33)},
        {f(0.55), f(57.33)},
        {f(1.45), f(57.33)},
        {f(2.35), f(57.33)},
        {f(0.55), f(58.23)},
        {f(1.45), f(58.23)}}},
      {3, 1, {{1, f(57.33)}, {1, f(58.23)}, {1, f(59.13)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in rows of " + std::to_string(c.columns));
    sf::SceneObject& road = scene().CreateObject("Road");
    sf::SceneObject& group = scene().CreateObject("Enemy1", &road.transform());
    group.transform().SetLocalPosition(sf::Vec3(1, 0, f(57.33)));
    // A half turn about y makes the group face towards negative z, while its further rows still go
    // towards greater z, behind the first.
    group.transform().SetLocalRotation(sf::EulerDegrees(sf::Vec3(0, 180, 0)));
    Make<EnemyGroup>(group, [&](EnemyGroup& g) {
      g.enemy = assets().Load<sf::Prefab>("Prefabs/Squad/Enemy");
      g.count = c.count;
      g.columns = c.columns;
    });
    const std::vector<sf::Transform*>& onRoad = road.transform().children();
    // The enemies become siblings of the group, not its children, so the road holds the group plus
    // one object per enemy: 7 for a count of 6.
    ASSERT_EQ(onRoad.size(), c.at.size() + 1);
    EXPECT_EQ(onRoad[0], &group.transform()) << "the enemies come after what was on the road";
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      // Index 0 is the group, so enemy i stands at i + 1.
      const sf::SceneObject& enemy = onRoad[i + 1]->object();
      EXPECT_EQ(enemy.name(), "Enemy1_" + std::to_string(i));
      EXPECT_NE(enemy.Get<Enemy>(), nullptr);
      EXPECT_EQ(enemy.layer(), 10);
      EXPECT_EQ(enemy.transform().localPosition(), sf::Vec3(c.at[i].x, 0, c.at[i].y)) << enemy.name();
      EXPECT_EQ(enemy.transform().localRotation(), group.transform().localRotation());
      // A full half turn gives a forward z of -1; the margin leaves room for rounding in the
      // rotation.
      EXPECT_LT(enemy.transform().forward().z, -0.99f) << "faces the squad";
    }
    // Clears this case's road before the next one makes its own. `group` and `onRoad` must not be
    // used after this.
    scene().DestroyNow(&road);
  }
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(StageParts, EnemyGroupWithoutATemplateSaysSoAndStaysEmpty) {
  sf::SceneObject& road = scene().CreateObject("Road");
  sf::SceneObject& group = scene().CreateObject("Enemy0", &road.transform());
  Make<EnemyGroup>(group, [](EnemyGroup& g) { g.count = 3; });
  // The one child is the group itself, so a count of 3 without a template adds nothing.
  EXPECT_EQ(road.transform().children().size(), 1u);
  // The warning must carry the object's name, so that the group to mend can be found among many.
  EXPECT_GT(warnings_.CountProblems("Enemy0"), 0) << warnings_.Dump();
}

}  // namespace
}  // namespace squadfire::test
