// Scene objects: hierarchy, placement, activation, lookups, deferred destruction and Ref.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Exercises scene objects through a real Runtime: hierarchy, placement, visibility, lookups and
// the end of life. Counter counts the hooks it receives, which lets a test tell when each one
// fires and how often. Created and Shown already run inside Attach on a visible object, and later
// visibility changes fire Shown and Hidden inside SetShown, while Started and Frame wait for a
// frame to run. Destroy and Detach only mark their target, and the next frame run carries the
// removal out, so tests check the state both before and after that frame.
struct Counter : Component {
  int created = 0, started = 0, shown = 0, hidden = 0, destroyed = 0, frames = 0;
  void Created() override { ++created; }
  void Started() override { ++started; }
  void Shown() override { ++shown; }
  void Hidden() override { ++hidden; }
  void Destroyed() override { ++destroyed; }
  void Frame() override { ++frames; }
};
struct Other : Component {};

// Compares each axis with an absolute tolerance of 0.0001, because turning by an angle leaves
// small rounding errors that exact equality would reject.
bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct SceneFixture : ::testing::Test {
  // The runtime takes its options from this folder, so the folder has to be built first and
  // destroyed last; scene refers into runtime and comes after both.
  test::TempFolder folder{"scene"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  Scene& scene = runtime.scene();
};

TEST_F(SceneFixture, WorldPlacementFollowsTheParentChain) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent.transform());
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerDegrees({0, 90, 0});
  parent.transform().SetLocalScale(Vec3(2));
  child.transform().SetLocalPosition({0, 0, 1});
  // +z of the parent points at world +x after a 90° turn about y; scale 2 doubles the offset.
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  // The way back: the world offset from the parent is (0, 0, 4), undoing the 90° turn gives (-4,
  // 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
  child.transform().SetPosition({10, 0, 4});
  EXPECT_TRUE(Near(child.transform().localPosition(), {-2, 0, 0}));
  EXPECT_TRUE(Near(child.transform().worldScale(), Vec3(2)));
}

TEST_F(SceneFixture, ReparentingKeepsTheWorldPlacementWhenAsked) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  a.transform().SetPosition({1, 2, 3});
  b.transform().SetPosition({5, 0, 0});
  // The world placement is kept by default, so the local position is rewritten to (1, 2, 3) - (5,
  // 0, 0) = (-4, 2, 3).
  a.transform().SetParent(&b.transform());
  EXPECT_TRUE(Near(a.transform().position(), {1, 2, 3}));
  // Without keepWorld the local value (-4, 2, 3) stays as it is, and with no parent it becomes the
  // world position.
  a.transform().SetParent(nullptr, /*keepWorld=*/false);
  EXPECT_TRUE(Near(a.transform().position(), {-4, 2, 3}));
}

TEST_F(SceneFixture, ParentingUnderOwnDescendantIsRefused) {
  test::LogRecorder log;
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b", &a.transform());
  // b already hangs below a, so accepting this would close a loop and a walk up the parents would
  // never end. The call leaves the parent as it was and logs an error.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(SceneFixture, SiblingOrderAndMoveToTheEnd) {
  SceneObject& root = scene.CreateObject("canvas");
  for (const char* n : {"a", "b", "c"}) scene.CreateObject(n, &root.transform());
  Transform& a = *root.transform().Find("a");
  // The order goes from a, b, c to b, c, a. Setting index 0 below restores a, b, c, and the
  // reference stays valid through both moves.
  a.MoveToLast();
  EXPECT_EQ(root.transform().ChildAt(0)->object().name(), "b");
  EXPECT_EQ(root.transform().ChildAt(2)->object().name(), "a");
  EXPECT_EQ(a.indexInParent(), 2);
  a.SetIndexInParent(0);
  EXPECT_EQ(root.transform().ChildAt(0), &a);
  // An index past the last child gives null instead of failing.
  EXPECT_EQ(root.transform().ChildAt(5), nullptr);
}

TEST_F(SceneFixture, FindByPathAndTag) {
  SceneObject& root = scene.CreateObject("UI");
  SceneObject& panel = scene.CreateObject("Panel", &root.transform());
  SceneObject& button = scene.CreateObject("Play", &panel.transform());
  button.SetTag("Finish");
  EXPECT_EQ(scene.Find("UI/Panel/Play"), &button);
  EXPECT_EQ(scene.Find("UI/Missing"), nullptr);
  EXPECT_EQ(scene.AllTagged("Finish"), std::vector<SceneObject*>{&button});
  // The button's own flag stays on. The tag lookup goes by whether the object is visible through
  // its whole chain of ancestors.
  panel.SetShown(false);
  EXPECT_TRUE(scene.AllTagged("Finish").empty());
  EXPECT_EQ(scene.Find("UI/Panel/Play"), &button) << "paths find hidden objects too";
}

TEST_F(SceneFixture, ActiveInHierarchyNeedsEveryAncestorAndDrivesShownHidden) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent.transform());
  auto* c = child.Attach<Counter>();
  EXPECT_EQ(c->created, 1);
  // Attaching to a visible object counts as being shown, so the counter begins at 1 before any
  // frame has run.
  EXPECT_EQ(c->shown, 1);
  parent.SetShown(false);
  EXPECT_TRUE(child.shownSelf());
  EXPECT_FALSE(child.shown());
  EXPECT_EQ(c->hidden, 1);
  // From here the child has two reasons to be hidden. Showing the parent removes one of them, so
  // no Shown may fire until the child's own flag is back on.
  child.SetShown(false);
  parent.SetShown(true);
  EXPECT_EQ(c->shown, 1) << "still hidden by its own flag";
  child.SetShown(true);
  EXPECT_EQ(c->shown, 2);
}

TEST_F(SceneFixture, StartedRunsOnTheFirstFrameTheObjectIsActive) {
  SceneObject& o = scene.CreateObject("o");
  // Hidden before the component is attached, so the three frames that follow must neither start it
  // nor call its Frame.
  o.SetShown(false);
  auto* c = o.Attach<Counter>();
  runtime.RunFrames(3);
  EXPECT_EQ(c->started, 0);
  o.SetShown(true);
  runtime.RunFrames(2);
  EXPECT_EQ(c->started, 1);
  // Started and the first Frame fall in the same frame, so both frames after showing are counted.
  EXPECT_EQ(c->frames, 2);
}

TEST_F(SceneFixture, ComponentLookupsOnObjectChildrenAndScene) {
  SceneObject& root = scene.CreateObject("root");
  SceneObject& child = scene.CreateObject("child", &root.transform());
  SceneObject& grandchild = scene.CreateObject("grandchild", &child.transform());
  auto* deep = grandchild.Attach<Counter>();
  auto* other = child.Attach<Other>();
  // Get looks at this object alone, while GetBelow searches down through several levels and
  // GetAbove searches up.
  EXPECT_EQ(root.Get<Counter>(), nullptr);
  EXPECT_EQ(root.GetBelow<Counter>(), deep);
  EXPECT_EQ(grandchild.GetAbove<Other>(), other);
  EXPECT_EQ(scene.First<Counter>(), deep);
  // Hiding the middle object hides the grandchild too, so lookups skip the Counter unless hidden
  // objects are asked for.
  child.SetShown(false);
  EXPECT_EQ(root.GetBelow<Counter>(), nullptr);
  EXPECT_EQ(root.GetBelow<Counter>(true), deep);
  EXPECT_EQ(scene.All<Counter>().size(), 0u);
  EXPECT_EQ(scene.All<Counter>(true).size(), 1u);
}

TEST_F(SceneFixture, DestroyedObjectsReadAsEmptyAfterTheFrameEndsAndNotBefore) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent.transform());
  auto* c = child.Attach<Counter>();
  // The three refs cover an object, a component and a transform, the last two belonging to a child
  // that is destroyed only through its parent.
  Ref<SceneObject> parentRef(&parent);
  Ref<Counter> counterRef(c);
  Ref<Transform> childTransform(&child.transform());
  runtime.RunFrame();
  scene.Destroy(&parent);
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(counterRef) << "the object still works until the end of the frame";
  // The mark reaches the child at once, though nothing has been freed yet.
  EXPECT_TRUE(child.destroyPending());
  runtime.RunFrame();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(counterRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFixture, DestroyRunsHiddenThenDestroyedOnce) {
  SceneObject& o = scene.CreateObject("o");
  auto* c = o.Attach<Counter>();
  int hidden = 0, destroyed = 0;
  // Spy writes into the test's own integers because the component is gone by the time the counts
  // are read. Counter keeps its counts inside itself and could not be asked after the frame.
  struct Spy : Component {
    int* h;
    int* d;
    void Hidden() override { ++*h; }
    void Destroyed() override { ++*d; }
  };
  auto* spy = o.Attach<Spy>();
  // The pointers hold no valid address until these two lines, so nothing may hide or destroy the
  // object before them.
  spy->h = &hidden;
  spy->d = &destroyed;
  (void)c;
  scene.Destroy(&o);
  // Destroying an object that is already pending must not queue its hooks a second time.
  scene.Destroy(&o);
  runtime.RunFrame();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneFixture, ComponentRemovalIsDeferred) {
  SceneObject& o = scene.CreateObject("o");
  auto* c = o.Attach<Counter>();
  Ref<Counter> ref(c);
  o.Detach(c);
  EXPECT_TRUE(ref);
  EXPECT_EQ(o.Get<Counter>(), nullptr) << "a component being removed is no longer found";
  runtime.RunFrame();
  EXPECT_FALSE(ref);
  // The list becomes empty, so the object's transform is not part of it.
  EXPECT_TRUE(o.components().empty());
}

TEST_F(SceneFixture, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  SceneObject& kept = scene.CreateObject("kept");
  kept.SetPersistent(true);
  scene.CreateObject("dropped");
  Ref<SceneObject> keptRef(&kept);
  // No frame runs after this call, so the roots must be up to date as soon as it returns.
  scene.DestroyUnkept();
  EXPECT_TRUE(keptRef);
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.roots()[0], &kept.transform());
}

TEST_F(SceneFixture, LoadingAnUnknownSceneIsAnErrorLineAndNothingElse) {
  test::LogRecorder log;
  scene.CreateObject("stays");
  runtime.LoadScene(7);
  // The checks follow a full frame, so a load put off until then has had its chance. The object
  // count shows that the failed load did not clear the current scene.
  runtime.RunFrame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 7"));
  EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
}  // namespace sf
