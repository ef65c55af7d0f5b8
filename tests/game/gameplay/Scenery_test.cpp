// Scenery markers drop one random item onto the ground below them while a level is built, tilted
// to the ground, and skip a spot where an earlier item stands; the ring layout aid lays copies on
// the formation's rings and logs how deep they reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/RaycastAlignerNoOverlap.h"
#include "game/gameplay/SpawnCircle.h"
#include "tests/game/gameplay/GateFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Places scenery markers over a box of ground, runs a frame and inspects the roots that appear.
// The fixture writes small item prefabs, and its helpers build the ground, a marker and the list
// of placed items. Markers act in their first frame, so a test can still change a marker's fields
// after creating it. The last tests cover the ring layout, through its key and through its slot
// function. This layer number must match the one written in the item prefabs.
constexpr int kSceneryLayer = 10;

// Markers and ground are created directly in the scene; only the items to be placed come from
// prefabs.
class SceneryTest : public GateFixture {
 protected:
  // The prefabs are written before the runtime starts. Item and Stone carry triggers that overlap
  // checks can find; Marker is a bare object, used for the ring copies.
  void SetUp() override {
    // Items as the scenery assets build them: a trigger on the scenery layer.
    Write("Prefabs/Item.prefab", R"({"name": "Item", "layer": 10, "components": [
      {"type": "BoxCollider", "fields": {"trigger": true, "center": [0, 0.5, 0]}}]})");
    Write("Prefabs/Stone.prefab", R"({"name": "Stone", "layer": 10, "components": [
      {"type": "BoxCollider", "fields": {"trigger": true}}]})");
    Write("Prefabs/Marker.prefab", R"({"name": "Marker"})");
    Start();
  }

  /// Solid ground whose top face passes through the origin, tilted by `degreesAboutZ`.
  sf::SceneObject& Ground(float degreesAboutZ = 0) {
    sf::SceneObject& ground = scene().CreateObject("Ground");
    ground.transform().SetEulerDegrees({0, 0, degreesAboutZ});
    auto* box = ground.Attach<sf::BoxCollider>();
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a tilt turns about a point
    // on the surface. It reaches 20 from the origin along x and z.
    box->SetSize({40, 1, 40});
    box->SetCenter({0, -0.5f, 0});
    return ground;
  }

  RaycastAlignerNoOverlap& Aligner(const sf::Vec3& at, std::vector<std::string> items = {"Prefabs/Item"}) {
    sf::SceneObject& o = scene().CreateObject("Aligner");
    o.transform().SetPosition(at);
    auto* aligner = o.Attach<RaycastAlignerNoOverlap>();
    for (const auto& path : items) aligner->itemsToPickFrom.push_back(runtime().assets().Load<sf::Prefab>(path));
    // The field is a bit mask, not a layer number: layer 10 becomes 1 << 10 = 1024.
    aligner->spawnedObjectLayer = 1 << kSceneryLayer;
    return *aligner;
  }

  /// Placed items: roots with the names the fixture items have.
  std::vector<sf::SceneObject*> Placed() {
    // Only roots are searched, because items are placed without a parent. The names filter out the
    // ground and the markers themselves.
    std::vector<sf::SceneObject*> out;
    for (sf::Transform* root : scene().roots()) {
      const std::string& n = root->object().name();
      if (n == "Item" || n == "Stone" || n == "Marker") out.push_back(&root->object());
    }
    return out;
  }
};

TEST_F(SceneryTest, AnItemDropsOntoTheGroundBelowWithNoParent) {
  Ground();
  Aligner({2, 5, 3});
  EXPECT_TRUE(Placed().empty()) << "placement waits for the marker's first frame";
  runtime().RunFrame();
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->transform().parent(), nullptr);
  const sf::Vec3 p = placed[0]->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(glm::length(placed[0]->transform().up() - sf::kUp), 0, 1e-4);
}

TEST_F(SceneryTest, OnASlopeTheItemLeansWithTheGround) {
  Ground(20);
  Aligner({0, 5, 0});
  runtime().RunFrame();
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  // The expected normal is the up vector turned by the same 20 degrees as the ground.
  const sf::Vec3 normal = glm::rotate(sf::EulerDegrees({0, 0, 20}), sf::kUp);
  EXPECT_NEAR(glm::length(placed[0]->transform().up() - normal), 0, 1e-4);
}

TEST_F(SceneryTest, NothingWithinReachBelowPlacesNothing) {
  Ground();
  // Two separate misses: the first ray ends 1 unit above the ground, the second starts at x = 100,
  // far beyond the ground's edge at 20.
  RaycastAlignerNoOverlap& far = Aligner({0, 50, 0});
  far.raycastDistance = 49;  // the ground is 50 below
  Aligner({100, 5, 0});      // past the ground's edge
  runtime().RunFrame();
  EXPECT_TRUE(Placed().empty());
}

TEST_F(SceneryTest, TheSecondMarkerOverTheSameSpotFindsTheFirstItemAndPlacesNothing) {
  Ground();
  Aligner({0, 5, 0});
  // Both markers act in the same frame, so the second must already find the item that the first
  // has just placed.
  Aligner({0.5f, 5, 0.5f});
  runtime().RunFrame();
  EXPECT_EQ(Placed().size(), 1u);
  // Far enough apart (more than the test cube plus the item), both place.
  Aligner({10, 5, 0});
  // The earlier markers do not place again in this frame; otherwise the count could go past two.
  runtime().RunFrame();
  EXPECT_EQ(Placed().size(), 2u);
}

TEST_F(SceneryTest, ItemsOffTheOverlapMaskDoNotBlockTheSpot) {
  Ground();
  Aligner({0, 5, 0});
  // This marker looks only at layer 3 while the items are on layer 10, so it finds the spot free
  // and places a second item there.
  Aligner({0, 5, 0}).spawnedObjectLayer = 1 << 3;
  runtime().RunFrame();
  EXPECT_EQ(Placed().size(), 2u);
}

TEST_F(SceneryTest, AMarkerCreatedWhileTheLevelIsPlayedPlacesNothing) {
  Ground();
  GameManager::Instance()->SetIsGameplay(true);
  Aligner({0, 5, 0});
  runtime().RunFrame();
  EXPECT_TRUE(Placed().empty());
}

TEST_F(SceneryTest, EveryCandidateGetsPickedOverManyMarkers) {
  Ground();
  // Twelve markers run from x = -18 to -18 + 3.2 x 11 = 17.2, which stays on the ground, and the
  // spacing keeps their items from blocking each other.
  for (int i = 0; i < 12; ++i)
    Aligner({-18.0f + 3.2f * static_cast<float>(i), 5, 0}, {"Prefabs/Item", "Prefabs/Stone"});
  runtime().RunFrame();
  auto placed = Placed();
  ASSERT_EQ(placed.size(), 12u);
  int items = 0;
  for (auto* o : placed) items += o->name() == "Item";
  EXPECT_GT(items, 0);
  EXPECT_LT(items, 12);
}

TEST_F(SceneryTest, AMarkerWithNoCandidatesWarnsAndPlacesNothing) {
  Ground();
  LogRecorder warnings;
  Aligner({0, 5, 0}, {});
  // A list holding just a null entry counts as having no candidates, so both markers warn, once
  // each.
  Aligner({5, 5, 0}).itemsToPickFrom = {nullptr};
  runtime().RunFrame();
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(warnings.CountProblems("itemsToPickFrom"), 2);
}

TEST_F(SceneryTest, RingLayoutOfSixCopiesOpensTheSecondRingAndLogsTheDeepestSlot) {
  LogRecorder warnings;
  auto* circle = scene().CreateObject("Circle").Attach<SpawnCircle>();
  circle->amountToSpawn = 6;
  circle->spawn = runtime().assets().Load<sf::Prefab>("Prefabs/Marker");
  runtime().input().UseScript().Key(sf::KeyCode::S);
  runtime().RunFrame();

  auto placed = Placed();
  // Six copies plus one object at the origin, which comes first; copy i + 1 is therefore compared
  // with expected[i].
  ASSERT_EQ(placed.size(), 7u);
  EXPECT_NEAR(glm::length(placed[0]->transform().position()), 0, 1e-5);
  // The rings' centre along z. Five copies stand around it at radius 0.6, a fifth of a turn
  // (1.2566371) apart, and the sixth opens the next ring at radius 1.0.
  const float z = 2.192321f;
  const sf::Vec3 expected[] = {{0.6f, 0, z},
                               {0.6f * std::cos(1.2566371f), 0, z + 0.6f * std::sin(1.2566371f)},
                               {0.6f * std::cos(2.5132741f), 0, z + 0.6f * std::sin(2.5132741f)},
                               {0.6f * std::cos(3.7699112f), 0, z + 0.6f * std::sin(3.7699112f)},
                               {0.6f * std::cos(5.0265482f), 0, z + 0.6f * std::sin(5.0265482f)},
                               {1.0f, 0, z}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(glm::length(placed[static_cast<std::size_t>(i + 1)]->transform().position() - expected[i]), 0, 1e-4)
        << "copy " << i + 1;
  }
  // The logged depth is relative to the rings' centre and belongs to the fifth copy: 0.6 x
  // sin(5.0265482) = -0.570634.
  EXPECT_EQ(warnings.CountProblems("-0.570634"), 1);

  runtime().RunFrame();
  EXPECT_EQ(Placed().size(), 7u) << "only the frame the key went down";
}

TEST_F(SceneryTest, RingSlotsGrowByFourPerRing) {
  // Five slots fill the first ring (0 to 4) and nine the second (5 to 13), so slot 14 opens the
  // third. The radius grows by 0.4 per ring: 0.6, 1.0, 1.4.
  auto slots = SpawnCircle::RingSlots(5 + 9 + 1);
  ASSERT_EQ(slots.size(), 15u);
  EXPECT_NEAR(glm::length(slots[5]), 1.0f, 1e-5);
  EXPECT_NEAR(glm::length(slots[13]), 1.0f, 1e-5);
  EXPECT_NEAR(slots[14].x, 1.4f, 1e-5);
  EXPECT_NEAR(slots[14].z, 0.0f, 1e-5);
  EXPECT_TRUE(SpawnCircle::RingSlots(0).empty());
}

}  // namespace
}  // namespace squadfire::test
