// Field overrides of nested prefab entries: which component they reach, when their values are set,
// where their references resolve, which one wins, and what makes them malformed.
#include <sstream>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/assets/Prefab.h"

namespace sf {
namespace {

using test::Events;
using test::LogRecorder;
using test::Marker;

// An item: a Marker on its root and one on its child "Icon", which links to the item's root; its
// child "Label" has no Marker.
constexpr const char* kItem = R"({
  "components": [{"type": "Marker", "fields": {"id": 1}}],
  "children": [{"name": "Icon", "components": ["Other", {"type": "Marker", "fields": {"id": 2, "link": {"ref": ""}}}]},
               {"name": "Label", "components": ["Other"]}]
})";

struct OverridesFixture : test::AssetFixture {
  OverridesFixture() {
    test::RegisterTestComponents();
    Write("Prefabs/Item.prefab", kItem);
  }
  static Marker& MarkerAt(SceneObject& root, const char* path) {
    Transform* t = *path ? root.transform().Find(path) : &root.transform();
    EXPECT_NE(t, nullptr) << path;
    Marker* m = t ? t->object().Get<Marker>() : nullptr;
    EXPECT_NE(m, nullptr) << path;
    static Marker none;
    return m ? *m : none;
  }
};

TEST_F(OverridesFixture, OverridesSetTheInstancesValuesBeforeCreatedAndLeaveOtherInstancesAlone) {
  Write("Prefabs/Shelf.prefab", R"({"children": [
    {"name": "Target"},
    {"prefab": "Prefabs/Item", "name": "A", "fields": {"Marker": {"id": 10}, "Icon/Marker": {"id": 20, "link": {"ref": "Target"}}}},
    {"prefab": "Prefabs/Item", "name": "B"}
  ]})");
  LogRecorder log;
  SceneObject* shelf = assets().Spawn("Prefabs/Shelf");
  ASSERT_NE(shelf, nullptr) << log.Dump();
  EXPECT_TRUE(log.NoProblems()) << log.Dump();
  EXPECT_EQ(MarkerAt(*shelf, "A").id, 10);
  EXPECT_EQ(MarkerAt(*shelf, "A/Icon").id, 20);
  // A reference written in the shelf's entry names a path of the shelf.
  EXPECT_EQ(MarkerAt(*shelf, "A/Icon").link.Get(), shelf->transform().Find("Target"));
  EXPECT_EQ(MarkerAt(*shelf, "B").id, 1);
  EXPECT_EQ(MarkerAt(*shelf, "B/Icon").id, 2);
  EXPECT_EQ(MarkerAt(*shelf, "B/Icon").link.Get(), shelf->transform().Find("B"));
  // Created() saw the overridden values: they are set in the same pass as the prefab's own.
  const std::vector<std::string> created = {"Created Marker 10", "Shown Marker 10",  "Created Marker 20",
                                            "Shown Marker 20",   "Created Marker 1", "Shown Marker 1",
                                            "Created Marker 2",  "Shown Marker 2"};
  EXPECT_EQ(Events(), created);
  // The prefab itself is unchanged: a plain spawn has its own values.
  SceneObject* item = assets().Spawn("Prefabs/Item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(MarkerAt(*item, "").id, 1);
}

TEST_F(OverridesFixture, TheOutermostEntryWinsAndOverridesReachThroughNestedInstances) {
  // Box nests the item and sets its icon's id; Crate nests Box and sets it again, through Box.
  Write("Prefabs/Box.prefab", R"({"children": [{"prefab": "Prefabs/Item", "name": "Item",
    "fields": {"Icon/Marker": {"id": 30}, "Marker": {"id": 31}}}]})");
  Write("Prefabs/Crate.prefab", R"({"children": [{"prefab": "Prefabs/Box", "name": "Box",
    "fields": {"Item/Icon/Marker": {"id": 40}}}]})");
  LogRecorder log;
  SceneObject* crate = assets().Spawn("Prefabs/Crate");
  ASSERT_NE(crate, nullptr) << log.Dump();
  EXPECT_EQ(MarkerAt(*crate, "Box/Item/Icon").id, 40);
  EXPECT_EQ(MarkerAt(*crate, "Box/Item").id, 31) << "the inner entry's other value stays";
  SceneObject* box = assets().Spawn("Prefabs/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MarkerAt(*box, "Item/Icon").id, 30);
  EXPECT_TRUE(log.NoProblems()) << log.Dump();
}

TEST_F(OverridesFixture, AScenesNestedEntriesTakeOverridesToo) {
  Write("Scenes/Shop.scene", R"({"roots": [{"name": "Anchor"},
    {"prefab": "Prefabs/Item", "name": "First", "fields": {"Icon/Marker": {"id": 7, "link": {"ref": "Anchor"}}}}]})");
  LogRecorder log;
  ASSERT_TRUE(assets().SpawnScene("Scenes/Shop")) << log.Dump();
  SceneObject* first = scene().Find("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MarkerAt(*first, "Icon").id, 7);
  EXPECT_EQ(MarkerAt(*first, "Icon").link.Get(), &scene().Find("Anchor")->transform());
  EXPECT_TRUE(log.NoProblems()) << log.Dump();
}

TEST_F(OverridesFixture, MalformedOverridesSinkThePrefabWithAWarningNamingTheEntryAndTheField) {
  struct Case {
    const char* what;
    const char* fields;  // the value of the entry's "fields"
    std::vector<const char*> warning;
  };
  const std::vector<Case> cases = {
      {"unknown component type", R"({"Nope": {"id": 3}})", {"object \"Entry\"", "unknown component type \"Nope\""}},
      {"a component the root does not carry", R"({"Other": {}})", {"object \"Entry\"", "has no Other component"}},
      {"a child that is not there", R"({"Lid/Marker": {"id": 3}})", {"object \"Entry\"", "has no object \"Lid\""}},
      {"a component the child does not carry",
       R"({"Label/Marker": {"id": 3}})",
       {"object \"Entry\"", "\"Label\" in Prefabs/Item has no Marker component"}},
      {"unknown field", R"({"Marker": {"idd": 3}})", {"object \"Entry\"", "Marker has no field \"idd\""}},
      {"wrong type", R"({"Marker": {"id": "three"}})", {"object \"Entry\"", "\"Marker\"", "field \"id\""}},
      {"reference to a path the outer prefab lacks",
       R"({"Icon/Marker": {"link": {"ref": "Icon"}}})",
       {"object \"Entry\"", "field \"link\"", "no object at path \"Icon\""}},
      {"fields not an object", R"([1])", {"object \"Entry\"", "\"fields\""}},
      {"values not an object", R"({"Marker": 3})", {"object \"Entry\"", "\"Marker\"", "must be an object"}},
      {"an empty step", R"({"Icon//Marker": {"id": 3}})", {"object \"Entry\"", "empty step"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    assets().ClearCache();
    Write("Prefabs/Bad.prefab",
          std::string(R"({"children": [{"prefab": "Prefabs/Item", "name": "Entry", "fields": )") + c.fields + "}]}");
    LogRecorder log;
    const std::size_t before = scene().objectCount();
    EXPECT_EQ(assets().Load<Prefab>("Prefabs/Bad"), nullptr);
    EXPECT_EQ(assets().Spawn("Prefabs/Bad"), nullptr);
    EXPECT_EQ(scene().objectCount(), before);
    // One warning line names the asset, the entry and what is wrong.
    bool found = false;
    std::istringstream lines(log.Dump());
    for (std::string line; std::getline(lines, line);) {
      bool all = line.find("prefab Prefabs/Bad") != std::string::npos;
      for (const char* part : c.warning) all = all && line.find(part) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << log.Dump();
  }
}

}  // namespace
}  // namespace sf
