// Prefab instances: nested prefabs, in-prefab references, asset references, the creation order,
// hidden instances, placement and copies.
#include "engine/assets/Prefab.h"

#include <glm/gtc/epsilon.hpp>

#include "AssetTestSupport.h"
#include "engine/assets/Sprite.h"

namespace sf {
namespace {

using test::Events;
using test::LogRecorder;
using test::Marker;

/// Holds one reference of each kind, and notes what its Created() saw.
struct Holder : Component {
  int value = 0;
  Ref<SceneObject> object;
  Ref<Transform> transform;
  Ref<Marker> marker;
  // The field's type accepts any component, so the JSON says which one is meant: kPanel asks for
  // "Other" on Button.
  Ref<Component> any;
  std::shared_ptr<const Prefab> prefab;
  std::shared_ptr<const Sprite> sprite;
  std::vector<Ref<Marker>> markers;

  // -1 means Created() has not filled these in. It has to differ from 0, which is the count a
  // marker holds before its own Created() runs.
  int seenValue = -1, seenMarkerId = -1, seenMarkerCreated = -1;
  // Ties the names used in the JSON to the members. A name in a file that is not listed here is
  // only warned about, and its member keeps its default.
  static void Describe(ComponentType& t) {
    AddField(t, "value", &Holder::value);
    AddField(t, "object", &Holder::object);
    AddField(t, "transform", &Holder::transform);
    AddField(t, "marker", &Holder::marker);
    AddField(t, "any", &Holder::any);
    AddField(t, "prefab", &Holder::prefab);
    AddField(t, "sprite", &Holder::sprite);
    AddField(t, "markers", &Holder::markers);
  }
  void Created() override {
    Events().push_back("Created Holder");
    // Copied at this moment because everything has been created once Spawn returns, and the order
    // could no longer be told from the live fields.
    seenValue = value;
    // Some prefabs below use a Holder without setting its marker, so the reference may be empty.
    if (marker) {
      seenMarkerId = marker->id;
      seenMarkerCreated = marker->created;
    }
  }
};

// Root and child carry different ids, 1 and 2, so the event list shows which marker each event
// came from. "Icon" is a path from the coin's own root.
constexpr const char* kCoin = R"({
  "name": "Coin", "tag": "Pickup", "layer": 3,
  "components": [{"type": "Marker", "fields": {"id": 1, "link": {"ref": "Icon"}}}],
  "children": [{"name": "Icon", "position": [0, 1, 0], "components": [{"type": "Marker", "fields": {"id": 2}}]}]
})";

// The root has no name on purpose, to test the one taken from the path. References are paths from
// the panel's root, and "" is that root itself. The coin is nested twice, once moved and hidden
// and once with only a name, so an override that leaked from one instance to the other would show.
constexpr const char* kPanel = R"({
  "components": [{"type": "Holder", "fields": {
    "value": 5,
    "object": {"ref": "Button/Label"},
    "transform": {"ref": ""},
    "marker": {"ref": "Coins/Icon", "component": "Marker"},
    "any": {"ref": "Button", "component": "Other"},
    "prefab": {"asset": "Prefabs/Coin"},
    "sprite": {"asset": "UI/Heart"},
    "markers": [{"ref": "Coins"}, {"ref": "Second"}]
  }}],
  "children": [
    {"name": "Button", "components": ["Other"], "children": [{"name": "Label"}]},
    {"prefab": "Prefabs/Coin", "name": "Coins", "position": [1, 2, 3], "shown": false},
    {"prefab": "Prefabs/Coin", "name": "Second"}
  ]
})";

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this bound allows a
// difference of about half a degree.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

struct PrefabFixture : test::AssetFixture {
  // Types are registered and all three files written before any test spawns. The panel needs the
  // coin and the image: a missing coin would sink it, and a missing image would leave the sprite
  // field empty.
  PrefabFixture() {
    test::RegisterTestComponents();
    ComponentRegistry::Register<Holder>("Holder");
    Write("Prefabs/Coin.prefab", kCoin);
    Write("Prefabs/UI/Panel.prefab", kPanel);
    Write("UI/Heart.png", std::string("\x89PNG\r\n\x1a\n", 8));
  }
  // Looks up a descendant by its slash-separated path. The path must exist, because the result is
  // dereferenced. The expectation puts the wrong path in the failure output.
  static SceneObject& Child(SceneObject& o, const char* path) {
    Transform* t = o.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->object();
  }
};

TEST_F(PrefabFixture, NestedPrefabTakesItsOverridesAndKeepsItsOwnValues) {
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");  // from the path when the file names none
  SceneObject& coins = Child(*panel, "Coins");
  EXPECT_EQ(coins.tag(), "Pickup");
  // Tag and layer are not mentioned in the panel's entry, so they come from the coin's file, while
  // name, position and visibility come from the entry.
  EXPECT_EQ(coins.layer(), 3);
  EXPECT_TRUE(Near(coins.transform().localPosition(), {1, 2, 3}));
  EXPECT_FALSE(coins.shownSelf());
  // Same prefab without the override: hiding "Coins" must not have changed the shared prefab.
  EXPECT_TRUE(Child(*panel, "Second").shownSelf());
  EXPECT_TRUE(Near(Child(*panel, "Second/Icon").transform().localPosition(), {0, 1, 0}));
}

TEST_F(PrefabFixture, ReferencesResolveInsideTheirOwnInstance) {
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  // Each nested instance's "Icon" is its own.
  for (const char* name : {"Coins", "Second"}) {
    SCOPED_TRACE(name);
    SceneObject& coin = Child(*panel, name);
    ASSERT_NE(coin.Get<Marker>(), nullptr);
    // The panel has no direct child called "Icon", so a lookup from the panel's root would find
    // nothing. A lookup done once per prefab would give both coins the same icon.
    EXPECT_EQ(coin.Get<Marker>()->link.Get(), &Child(coin, "Icon").transform());
  }
  auto* holder = panel->Get<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->value, 5);
  EXPECT_EQ(holder->object.Get(), &Child(*panel, "Button/Label"));
  EXPECT_EQ(holder->transform.Get(), &panel->transform());
  // The outer prefab may point into a nested instance, here to the marker of the icon inside
  // "Coins".
  EXPECT_EQ(holder->marker.Get(), Child(*panel, "Coins/Icon").Get<Marker>());
  EXPECT_EQ(holder->any.Get(), Child(*panel, "Button").Get<test::Other>());
  ASSERT_EQ(holder->markers.size(), 2u);
  // These entries name no component. The element type Ref<Marker> decides which one is fetched.
  EXPECT_EQ(holder->markers[0].Get(), Child(*panel, "Coins").Get<Marker>());
  EXPECT_EQ(holder->markers[1].Get(), Child(*panel, "Second").Get<Marker>());
}

TEST_F(PrefabFixture, AssetReferencesAreTheCachedAssets) {
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  auto* holder = panel->Get<Holder>();
  // Compares pointers: the field has to share the very asset that a direct Load returns, not a
  // second copy.
  EXPECT_EQ(holder->prefab, assets().Load<Prefab>("Prefabs/Coin"));
  EXPECT_EQ(holder->sprite, assets().Load<Sprite>("UI/Heart"));
  ASSERT_NE(holder->sprite, nullptr);
}

TEST_F(PrefabFixture, PrefabMayReferToItselfAsAnAsset) {
  // Nesting itself would be a cycle and is refused, but an asset reference only points at the
  // prefab and creates nothing, so it is allowed.
  Write("Prefabs/Spawner.prefab",
        R"({"components": [{"type": "Holder", "fields": {"prefab": {"asset": "Prefabs/Spawner"}}}]})");
  SceneObject* spawner = assets().Spawn("Prefabs/Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->Get<Holder>()->prefab, assets().Load<Prefab>("Prefabs/Spawner"));
}

TEST_F(PrefabFixture, MissingReferencedAssetLeavesTheFieldEmptyWithAWarning) {
  Write("Prefabs/Lost.prefab", R"({"components": [{"type": "Holder", "fields": {"sprite": {"asset": "UI/Lost"}}}]})");
  LogRecorder log;
  SceneObject* lost = assets().Spawn("Prefabs/Lost");
  // A missing asset only empties its field. A missing nested prefab or an object path that leads
  // nowhere makes the whole load fail instead.
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->Get<Holder>()->sprite, nullptr);
  EXPECT_TRUE(log.HasProblem({"UI/Lost", "missing"})) << log.Dump();
}

TEST_F(PrefabFixture, CreatedRunsAfterEveryFieldIsSetAndEveryReferenceResolved) {
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  auto* holder = panel->Get<Holder>();
  EXPECT_EQ(holder->seenValue, 5);
  // The marker is made after the holder: when the holder's Created() ran, the marker's fields were
  // already set and its own Created() had not run yet.
  EXPECT_EQ(holder->seenMarkerId, 2);
  // Zero and not -1: the marker was already reachable, but its Created() came later.
  EXPECT_EQ(holder->seenMarkerCreated, 0);
  // Stops the test on an empty list, where front() would be undefined.
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "Created Holder");
  // Each Shown() comes after its component's Created(); the hidden "Coins" shows nothing.
  const std::vector<std::string> expected = {"Created Holder",   "Created Marker 1", "Created Marker 2",
                                             "Created Marker 1", "Shown Marker 1",   "Created Marker 2",
                                             "Shown Marker 2"};
  // The Holder on the panel's root comes first, then the root and icon of "Coins" with no Shown,
  // then those of "Second", each shown right after it is created and before the next component is.
  // The Other on Button adds no event.
  EXPECT_EQ(Events(), expected);
}

TEST_F(PrefabFixture, HiddenInstanceShowsNothingUntilShown) {
  SceneObject* coin = assets().Spawn("Prefabs/Coin", nullptr, {.hidden = true});
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(coin->shownSelf());
  // Hiding holds back only Shown(). Both components are still created.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Created Marker 1", "Created Marker 2"}));
  coin->SetShown(true);
  // Two Created events from the spawn and two Shown events from SetShown make four, the root's
  // before its child's.
  EXPECT_EQ(Events().size(), 4u);
  EXPECT_EQ(Events()[2], "Shown Marker 1");
}

TEST_F(PrefabFixture, PlacementReadsEulerDegreesQuaternionsAndUniformScale) {
  // Three numbers are Euler angles in degrees, four are a quaternion with w last. 0.70710678 is
  // both the sine and the cosine of 45 degrees, so "Turned" is rotated by 90 degrees about y, the
  // same as its parent. The single scale 2 stands for (2, 2, 2).
  Write("Prefabs/Placed.prefab", R"({
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
    "children": [{"name": "Turned", "rotation": [0, 0.70710678, 0, 0.70710678], "scale": [1, 2, 3]}]
  })");
  SceneObject& parent = scene().CreateObject("parent");
  // Moves the parent off the origin so that local and world positions differ: the file's (1, 2, 3)
  // is local and puts the object at (11, 2, 3) in the world.
  parent.transform().SetPosition({10, 0, 0});
  SceneObject* placed = assets().Spawn("Prefabs/Placed", &parent.transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().parent(), &parent.transform());
  EXPECT_TRUE(Near(placed->transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(placed->transform().localRotation(), EulerDegrees({0, 90, 0})));
  EXPECT_TRUE(Near(placed->transform().localScale(), Vec3(2)));
  SceneObject& turned = Child(*placed, "Turned");
  EXPECT_TRUE(Near(turned.transform().localRotation(), EulerDegrees({0, 90, 0})));
  EXPECT_TRUE(Near(turned.transform().localScale(), {1, 2, 3}));

  // The position and rotation options are in world space and replace the file's. Under a parent at
  // x = 10 the object must still end up at world (0, 0, 5), which is (-10, 0, 5) locally.
  SceneObject* moved =
      assets().Spawn("Prefabs/Placed", &parent.transform(), {.position = Vec3(0, 0, 5), .rotation = kIdentityRotation});
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(Near(moved->transform().position(), {0, 0, 5}));
  EXPECT_TRUE(Near(moved->transform().rotation(), kIdentityRotation));
}

// Notes its object's name and local placement when it is created.
struct PlacementProbe : Component {
  std::string seenName;
  Vec3 seenPosition{0};
  // The identity rotation: the constructor takes w first, unlike the JSON, where it comes last.
  Quat seenRotation{1, 0, 0, 0};
  // Reading these after Spawn would not show whether the placement was there before Created() ran.
  void Created() override {
    seenName = object().name();
    seenPosition = transform().localPosition();
    seenRotation = transform().localRotation();
  }
};

TEST_F(PrefabFixture, SpawnOptionsNameAndPlaceTheRootUnderItsParentBeforeItsComponentsAreCreated) {
  ComponentRegistry::Register<PlacementProbe>("PlacementProbe");
  // The file has its own position, so the test fails if the option is applied too late or not at
  // all.
  Write("Prefabs/Probe.prefab", R"({"position": [1, 2, 3], "components": ["PlacementProbe"]})");
  SceneObject& parent = scene().CreateObject("Road");
  // An offset and a rotated parent make a detour through world space lose a little to rounding,
  // which the exact comparisons below would catch.
  parent.transform().SetPosition({0.3f, 0, -41.7f});
  parent.transform().SetRotation(EulerDegrees({0, 90, 0}));
  SpawnOptions options;
  options.name = "Enemy0_3";
  options.localPosition = Vec3(-0.35f, 0, 57.33f);
  options.localRotation = EulerDegrees({0, 180, 0});
  SceneObject* made = assets().Spawn("Prefabs/Probe", &parent.transform(), options);
  ASSERT_NE(made, nullptr);
  auto* probe = made->Get<PlacementProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seenName, "Enemy0_3");
  // Exactly the values given: a local placement is not worked out from a world one.
  EXPECT_EQ(probe->seenPosition, *options.localPosition);
  // EXPECT_EQ is deliberate here, where other tests use Near: a tolerance would hide a value that
  // had been converted and converted back.
  EXPECT_EQ(probe->seenRotation, *options.localRotation);
  EXPECT_EQ(made->transform().parent(), &parent.transform());
}

TEST_F(PrefabFixture, CloneCopiesPlacementAndActiveFlagsButNotRunTimeFieldChanges) {
  SceneObject* coin = assets().Spawn("Prefabs/Coin");
  ASSERT_NE(coin, nullptr);
  // From here on the instance is changed in two ways: placement, name and visibility, which the
  // copy takes over, and a field value and an extra object, which it does not.
  coin->transform().SetLocalPosition({4, 5, 6});
  coin->SetName("Renamed");
  Child(*coin, "Icon").SetShown(false);
  Child(*coin, "Icon").transform().SetLocalScale(Vec3(3));
  coin->Get<Marker>()->id = 99;
  scene().CreateObject("added at run time", &coin->transform());

  SceneObject* copy = assets().Clone(*coin, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, coin);
  EXPECT_EQ(copy->name(), "Renamed");
  EXPECT_TRUE(Near(copy->transform().localPosition(), {4, 5, 6}));
  // The prefab has one child, the icon. The object added at run time has no counterpart there and
  // is left out.
  ASSERT_EQ(copy->transform().childCount(), 1);
  SceneObject& icon = Child(*copy, "Icon");
  EXPECT_FALSE(icon.shownSelf());
  EXPECT_TRUE(Near(icon.transform().localScale(), Vec3(3)));
  // The id is the file's 1 again, not 99: fields are read from the prefab and not from the live
  // component.
  EXPECT_EQ(copy->Get<Marker>()->id, 1);
  // The link points at the copy's own icon. A field copied as it stood would still point into the
  // original.
  EXPECT_EQ(copy->Get<Marker>()->link.Get(), &icon.transform());
  // The copy is a prefab instance too, so it can be copied in turn.
  EXPECT_NE(assets().Clone(*copy, nullptr), nullptr);
}

TEST_F(PrefabFixture, CloneOfANestedInstanceCopiesItsOverriddenPlacement) {
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  // "Coins" lies inside the panel but is the root of its own coin instance, so it can be cloned
  // alone. Placement, name and hidden state come from the panel's overrides and not from the
  // coin's file.
  SceneObject* copy = assets().Clone(Child(*panel, "Coins"), &panel->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Coins");
  EXPECT_EQ(copy->transform().parent(), &panel->transform());
  EXPECT_TRUE(Near(copy->transform().localPosition(), {1, 2, 3}));
  EXPECT_FALSE(copy->shownSelf());
}

TEST_F(PrefabFixture, CloneRefusesObjectsNotMadeFromAPrefab) {
  SceneObject& plain = scene().CreateObject("plain");
  SceneObject* panel = assets().Spawn("Prefabs/UI/Panel");
  ASSERT_NE(panel, nullptr);
  LogRecorder log;
  EXPECT_EQ(assets().Clone(plain, nullptr), nullptr);
  // A part of an instance is not an instance of anything.
  EXPECT_EQ(assets().Clone(Child(*panel, "Button"), nullptr), nullptr);
  // The refusal has to name the object, so a wrong call can be found from the log.
  EXPECT_TRUE(log.HasProblem({"plain", "not the root"})) << log.Dump();
}

}  // namespace
}  // namespace sf
