// Scene assets: every top-level object becomes a scene root, and roots refer to each other.
#include "AssetTestSupport.h"
#include "engine/assets/SceneAsset.h"

namespace sf {
namespace {

using test::LogRecorder;
using test::Marker;

// Scene files are spawned directly through assets() or by number through the runtime, and the
// resulting roots are checked by name and order. SpawnScene reports success as a bool, since a
// scene has no single object to return. References in a scene start with the name of a root, as in
// "Managers/Audio", while a nested prefab such as "Bonus" resolves its references within itself. A
// scene that fails to load must leave no roots behind.
constexpr const char* kPlay = R"({"roots": [
  {"name": "Managers", "children": [{"name": "Audio", "components": [{"type": "Marker", "fields": {"id": 1}}]}]},
  {"name": "Hud", "components": [{"type": "Marker", "fields": {"id": 2, "link": {"ref": "Managers/Audio"}}}]},
  {"prefab": "Prefabs/Coin", "name": "Bonus", "position": [0, 0, 9]}
]})";

struct SceneFixture : test::AssetFixture {
  SceneFixture() {
    test::RegisterTestComponents();
    // In a prefab "" is the root object. The same text is an error in a scene, as a test below
    // shows.
    Write("Prefabs/Coin.prefab", R"({"components": [{"type": "Marker", "fields": {"id": 3, "link": {"ref": ""}}}]})");
    Write("Scenes/Play.scene", kPlay);
  }
  // Names come in the scene's own root order, so comparing the list checks the order as well as
  // the set.
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (Transform* t : scene().roots()) names.push_back(t->object().name());
    return names;
  }
};

TEST_F(SceneFixture, InstantiateSceneCreatesEveryTopLevelObjectAsARoot) {
  ASSERT_TRUE(assets().SpawnScene("Scenes/Play"));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Managers", "Hud", "Bonus"}));
  SceneObject* hud = scene().Find("Hud");
  ASSERT_NE(hud, nullptr);
  // Hud links to an object in another root, so all roots must exist before references are
  // resolved.
  EXPECT_EQ(hud->Get<Marker>()->link.Get(), &scene().Find("Managers/Audio")->transform());
  // The nested prefab's own reference stays inside its instance.
  SceneObject* bonus = scene().Find("Bonus");
  EXPECT_EQ(bonus->Get<Marker>()->link.Get(), &bonus->transform());
  EXPECT_EQ(bonus->transform().position(), Vec3(0, 0, 9));
}

TEST_F(SceneFixture, LoadingASceneReplacesTheRootsNotKeptAcrossLoads) {
  SceneObject& kept = scene().CreateObject("Kept");
  kept.SetPersistent(true);
  scene().CreateObject("Dropped");
  runtime().RegisterScene(1, "Scenes/Play");
  runtime().LoadScene(1);
  // The roots are looked at only after a frame has run, by which time the requested scene must be
  // in place.
  runtime().RunFrame();
  // "Kept" survives and stays in front, "Dropped" is gone, and the new roots follow in file order.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Kept", "Managers", "Hud", "Bonus"}));
}

TEST_F(SceneFixture, MissingOrMalformedSceneIsFalseWithAWarning) {
  LogRecorder log;
  EXPECT_FALSE(assets().SpawnScene("Scenes/Nowhere"));
  EXPECT_TRUE(log.HasProblem({"Scenes/Nowhere", "missing"})) << log.Dump();
  // A scene has no root object, so "" names nothing in it.
  Write("Scenes/Bad.scene", R"({"roots": [{"components": [{"type": "Marker", "fields": {"link": {"ref": ""}}}]}]})");
  EXPECT_FALSE(assets().SpawnScene("Scenes/Bad"));
  EXPECT_TRUE(log.HasProblem({"Scenes/Bad", "no root object"})) << log.Dump();
  // The list is right but stands bare, without the object and its "roots" key.
  Write("Scenes/Flat.scene", R"([{"name": "x"}])");
  EXPECT_FALSE(assets().SpawnScene("Scenes/Flat"));
  EXPECT_TRUE(log.HasProblem({"Scenes/Flat", "\"roots\""})) << log.Dump();
  // Checked once, after all three failures, so an object left by any of them would show.
  EXPECT_TRUE(scene().roots().empty());
}

TEST_F(SceneFixture, PrefabIsNotASceneAndASceneIsNotAPrefab) {
  LogRecorder log;
  EXPECT_FALSE(assets().SpawnScene("Prefabs/Coin"));
  // The file exists under another type, so the warning has to say what it is and not call it
  // missing.
  EXPECT_EQ(assets().Spawn("Scenes/Play"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Scenes/Play", "it is a scene, not a prefab"})) << log.Dump();
}

}  // namespace
}  // namespace sf
