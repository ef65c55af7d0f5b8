// A malformed prefab loads as nothing with a warning; unknown keys and field names are only
// warnings.
#include "AssetTestSupport.h"
#include "engine/assets/Prefab.h"

namespace sf {
namespace {

using test::LogRecorder;

// Prefab files with one fault each are written, loaded and checked for a null result and for a
// warning that names the file and the fault. Faults are fatal when the prefab cannot be built as
// written, and a prefab that nests a broken one fails with it. Unknown keys and fields only warn,
// and the rest of the prefab still loads. Two separate limits are tested as well: how deep the
// objects of one file may go, and how long a chain of files that nest each other may be.
struct MalformedFixture : test::AssetFixture {
  MalformedFixture() {
    // Component names in the JSON are looked up among the registered types, so this has to come
    // before the first load. Without it "Marker" would be unknown as well, and cases would fail
    // for the wrong reason.
    test::RegisterTestComponents();
    Write("Prefabs/Good.prefab", R"({"components": [{"type": "Marker", "fields": {"id": 1}}]})");
  }
};

TEST_F(MalformedFixture, MalformedPrefabLoadsAsNothingWithAWarning) {
  // `what` labels the case in failure output, `text` is the whole file, and `warning` is a
  // fragment expected in the log together with the prefab's path.
  struct Case {
    const char* what;
    const char* text;
    const char* warning;
  };
  // Apart from its one fault an entry is well formed, so the fragment shows that the intended
  // check fired. In the "deep in the tree" case the bad id sits on B, a child of A, and the
  // warning has to name that object by its path, "A/B".
  const std::vector<Case> cases = {
      {"broken JSON", R"({"name": "X", )", "not valid JSON"},
      {"root not an object", "[1, 2]", "must be a JSON object"},
      {"unknown component", R"({"components": ["Marker", "Nope"]})", "unknown component type \"Nope\""},
      {"component entry of no shape", R"({"components": [7]})", "type name"},
      {"wrong field type", R"({"components": [{"type": "Marker", "fields": {"id": "seven"}}]})", "field \"id\""},
      {"fields not an object", R"({"components": [{"type": "Marker", "fields": [1]}]})", "\"fields\""},
      {"reference to a missing path", R"({"components": [{"type": "Marker", "fields": {"link": {"ref": "Ghost"}}}]})",
       "no object at path \"Ghost\""},
      {"bad field deep in the tree",
       R"({"children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "fields": {"id": []}}]}]}]})",
       "object \"A/B\""},
      {"missing nested prefab", R"({"children": [{"prefab": "Prefabs/Ghost"}]})", "Prefabs/Ghost"},
      {"nested entry that adds children", R"({"children": [{"prefab": "Prefabs/Good", "children": []}]})",
       "cannot add"},
      {"layer out of range", R"({"layer": 40})", "layer"},
      {"name with a slash", R"({"name": "a/b"})", "'/'"},
      {"bad position", R"({"position": [1, 2]})", "position"},
      {"bad rotation", R"({"rotation": "north"})", "rotation"},
      {"children not an array", R"({"children": {"name": "x"}})", "children"},
      {"bad active flag", R"({"shown": "yes"})", "shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one path, so nothing remembered from the case before may answer for this
    // one.
    assets().ClearCache();
    Write("Prefabs/Bad.prefab", c.text);
    LogRecorder log;
    // Counted before the load, so an object left behind by a half-finished Spawn shows up as a
    // difference.
    const std::size_t before = scene().objectCount();
    EXPECT_EQ(assets().Load<Prefab>("Prefabs/Bad"), nullptr);
    EXPECT_EQ(assets().Spawn("Prefabs/Bad"), nullptr);
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_TRUE(log.HasProblem({"Prefabs/Bad", c.warning})) << log.Dump();
  }
}

TEST_F(MalformedFixture, BrokenNestedPrefabSinksThePrefabThatNestsIt) {
  Write("Prefabs/Broken.prefab", R"({"components": ["Nope"]})");
  Write("Prefabs/Outer.prefab", R"({"children": [{"prefab": "Prefabs/Broken"}]})");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/Outer"), nullptr);
  // Two warnings are expected: the cause under the inner file's path, and the consequence under
  // the outer one's. Someone who loads only the outer prefab can then trace the fault.
  EXPECT_TRUE(log.HasProblem({"Prefabs/Broken", "Nope"})) << log.Dump();
  EXPECT_TRUE(log.HasProblem({"Prefabs/Outer", "could not be loaded"})) << log.Dump();
}

TEST_F(MalformedFixture, PrefabsThatNestEachOtherAreRefused) {
  Write("Prefabs/A.prefab", R"({"children": [{"prefab": "Prefabs/B"}]})");
  Write("Prefabs/B.prefab", R"({"children": [{"prefab": "Prefabs/A"}]})");
  Write("Prefabs/Self.prefab", R"({"children": [{"prefab": "Prefabs/Self"}]})");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/A"), nullptr);
  // A nests B and B nests A, so the cycle has to be found from either end. B must also be refused
  // after the failed load of A has already passed through it.
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/B"), nullptr);
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/Self"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Prefabs/A", "cycle"})) << log.Dump();
  EXPECT_TRUE(log.HasProblem({"Prefabs/Self", "cycle"})) << log.Dump();
}

TEST_F(MalformedFixture, AThirtyThousandDeepPrefabIsRefusedNotAStackOverflow) {
  std::string deep;
  constexpr int kDepth = 30000;
  // Each pass opens an object and its children array, and the loop below closes both again. The
  // text is therefore valid JSON with 30001 objects inside each other, and only its depth can be
  // the reason for refusing it.
  for (int i = 0; i < kDepth; ++i) deep += R"({"name": "n", "children": [)";
  deep += "{}";
  for (int i = 0; i < kDepth; ++i) deep += "]}";
  Write("Prefabs/Deep.prefab", deep);
  LogRecorder log;
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/Deep"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Prefabs/Deep", "more than 64 deep"})) << log.Dump();
  // Just inside the limit still loads.
  std::string fine;
  // Twenty passes and the innermost {} give 21 nested objects, or 41 levels when the arrays are
  // counted too. Both are below 64.
  for (int i = 0; i < 20; ++i) fine += R"({"name": "n", "children": [)";
  fine += "{}";
  for (int i = 0; i < 20; ++i) fine += "]}";
  Write("Prefabs/Fine.prefab", fine);
  EXPECT_NE(assets().Load<Prefab>("Prefabs/Fine"), nullptr);
}

TEST_F(MalformedFixture, AChainOfNestedPrefabsPastThirtyTwoIsRefused) {
  constexpr int kChain = 40;
  for (int i = 0; i < kChain; ++i) {
    // Chain0 nests Chain1 and so on up to Chain39, which is an empty prefab and ends the chain. No
    // file repeats, so the cycle check cannot be what stops it.
    Write("Prefabs/Chain" + std::to_string(i) + ".prefab",
          i + 1 < kChain ? R"({"children": [{"prefab": "Prefabs/Chain)" + std::to_string(i + 1) + R"("}]})" : "{}");
  }
  LogRecorder log;
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/Chain0"), nullptr);
  EXPECT_TRUE(log.HasProblem({"more than 32 deep"})) << log.Dump();
  // From Chain20 to Chain39 there are 20 files, which is under the limit. The refusal of the
  // longer chain must not stick to the files in its middle.
  EXPECT_NE(assets().Load<Prefab>("Prefabs/Chain20"), nullptr) << "a chain of 20 loads";
}

TEST_F(MalformedFixture, UnknownKeysAndFieldNamesAreOnlyWarnings) {
  // The three unknown names sit at different levels: a key of the root object, a field of the
  // component, and a key of the component entry.
  Write("Prefabs/Loose.prefab", R"({
    "colour": "red",
    "components": [{"type": "Marker", "fields": {"id": 3, "speed": 9}, "note": "x"}]
  })");
  LogRecorder log;
  SceneObject* loose = assets().Spawn("Prefabs/Loose");
  ASSERT_NE(loose, nullptr);
  // The known field beside the unknown one is still applied.
  EXPECT_EQ(loose->Get<test::Marker>()->id, 3);
  EXPECT_TRUE(log.HasProblem({"Prefabs/Loose", "\"colour\""})) << log.Dump();
  EXPECT_TRUE(log.HasProblem({"Prefabs/Loose", "no field \"speed\""})) << log.Dump();
  EXPECT_TRUE(log.HasProblem({"Prefabs/Loose", "\"note\""})) << log.Dump();
}

TEST_F(MalformedFixture, GoodPrefabNextToBadOnesStillLoads) {
  Write("Prefabs/Bad.prefab", "{");
  // The broken file goes first, so a failed load that left the loader in a bad state would show in
  // the good one.
  EXPECT_EQ(assets().Load<Prefab>("Prefabs/Bad"), nullptr);
  SceneObject* good = assets().Spawn("Prefabs/Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->Get<test::Marker>()->id, 1);
}

}  // namespace
}  // namespace sf
