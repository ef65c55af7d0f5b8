// The scene's per-type and per-hook lists: lookups and phases see components in creation order
// (object, then component) whatever the types, holes and late attachments, and only live ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Checks that component lookups, tag lookups and frame phases visit live entries in a fixed
// creation order. Tests build objects in a real Runtime, attach components through Add, then
// compare lookup results or recorded hook calls with literal lists. The hooks of Shape append to
// the vector behind this pointer, which the fixture aims at its own calls member and sets back to
// null in its destructor. Those hooks must therefore run only while a fixture is alive. Destroy
// and Detach take effect at the end of a frame, so several tests look before running one, to see
// pending entries filtered out.
std::vector<std::string>* g_calls = nullptr;

// Three kinds of one base, the way the colliders are.
struct Shape : Component {
  std::string tag;
  void Frame() override { g_calls->push_back("frame " + tag); }
  void PhysicsStep() override { g_calls->push_back("step " + tag); }
  void Started() override { g_calls->push_back("start " + tag); }
};
struct Round : Shape {};
struct Square : Shape {};
struct Long : Shape {};
// No hooks: the phases never look at it.
struct Quiet : Component {};
// An interface that is not a component.
struct Clickable {
  virtual ~Clickable() = default;
  virtual int Click() = 0;
};
// Component and Clickable are unrelated bases, so a lookup by Clickable has to cross from one base
// to the other inside the same object.
struct Button : Component, Clickable {
  int Click() override { return 7; }
};

template <class T>
T* Add(SceneObject& o, std::string tag) {
  T* t = o.Attach<T>();
  // The tag is set only after Attach has returned, so a hook that ran during Attach would see it
  // empty. The recording hooks first run in a later frame, when the tag is in place.
  t->tag = std::move(tag);
  return t;
}

// Keeps the order of the input, so comparing the result with a list checks the order as well as
// the membership.
std::vector<std::string> Tags(const std::vector<Shape*>& shapes) {
  std::vector<std::string> out;
  for (const Shape* s : shapes) out.push_back(s->tag);
  return out;
}

struct SceneLists : ::testing::Test {
  SceneLists() { g_calls = &calls; }
  // This body runs before the members are destroyed, so the pointer is already null while runtime
  // is torn down. A recording hook added for teardown would dereference null.
  ~SceneLists() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  test::TempFolder folder{"scene-lists"};
  // Declared after folder, whose path its options use, and before scene, which refers into it.
  // Destruction runs in reverse, so the folder outlives the runtime.
  Runtime runtime{test::TempRuntimeOptions(folder)};
  Scene& scene = runtime.scene();
};

TEST_F(SceneLists, AllOfABaseTypeComesByObjectThenComponentOrderAcrossKinds) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  Add<Square>(b, "b1");
  Add<Round>(a, "a1");
  Add<Long>(b, "b2");
  Add<Round>(b, "b3");
  // Attached last to the oldest object: it still comes with that object.
  Add<Square>(a, "a2");
  EXPECT_EQ(Tags(scene.All<Shape>()), (std::vector<std::string>{"a1", "a2", "b1", "b2", "b3"}));
  EXPECT_EQ(scene.First<Shape>()->tag, "a1");
  // b1 was attached first, but a is the older object, so its Square wins.
  EXPECT_EQ(scene.First<Square>()->tag, "a2");
  std::vector<Round*> rounds;
  // This overload fills the caller's vector. It should hold a1 and b3, and the size is asserted
  // before index 1 is read.
  scene.All(rounds);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[1]->tag, "b3");
}

TEST_F(SceneLists, LookupsSkipHiddenRemovedAndDestroyedUnlessAsked) {
  SceneObject& shown = scene.CreateObject("shown");
  SceneObject& hidden = scene.CreateObject("hidden");
  SceneObject& doomed = scene.CreateObject("doomed");
  Add<Round>(hidden, "h");
  Shape* removed = Add<Round>(shown, "removed");
  Add<Square>(shown, "kept");
  Add<Long>(doomed, "d");
  // Hiding can be undone, while Detach and Destroy leave their victims pending. No frame runs in
  // this test, so the lookups themselves must leave the pending ones out.
  hidden.SetShown(false);
  shown.Detach(removed);
  scene.Destroy(&doomed);
  EXPECT_EQ(Tags(scene.All<Shape>()), (std::vector<std::string>{"kept"}));
  // Passing true brings back what is hidden, but not what is being removed or destroyed. "kept"
  // precedes "h" because its object was created first.
  EXPECT_EQ(Tags(scene.All<Shape>(true)), (std::vector<std::string>{"kept", "h"}));
  EXPECT_EQ(scene.First<Round>(), nullptr);
  EXPECT_EQ(scene.First<Round>(true)->tag, "h");
}

TEST_F(SceneLists, ListsStayInOrderThroughManyDestructions) {
  // Enough goes to squeeze the holes out of the lists more than once.
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = scene.CreateObject("o" + std::to_string(i));
    Add<Round>(o, std::to_string(i));
    objects.push_back(&o);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) {
    // Two of every three objects go: 200 are destroyed, and 0, 3, up to 297 remain, which makes
    // the 100 counted below.
    if (i % 3 != 0) {
      scene.Destroy(objects[static_cast<std::size_t>(i)]);
    } else {
      expected.push_back(std::to_string(i));
    }
  }
  runtime.RunFrame();
  EXPECT_EQ(Tags(scene.All<Shape>()), expected);
  EXPECT_EQ(scene.objectCount(), 100u);
  // An object made after the lists have shrunk must still land at the end, not in a freed place.
  SceneObject& late = scene.CreateObject("late");
  Add<Square>(late, "late");
  expected.push_back("late");
  EXPECT_EQ(Tags(scene.All<Shape>()), expected);
}

TEST_F(SceneLists, GetFindsBaseAndInterfaceTypesAndRemembersWhatIsNot) {
  SceneObject& o = scene.CreateObject("o");
  o.Attach<Quiet>();
  Button* button = o.Attach<Button>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
    EXPECT_EQ(o.Get<Button>(), button);
    // Neither component is a Shape, so this is the negative answer that the second pass must
    // repeat.
    EXPECT_EQ(o.Get<Shape>(), nullptr);
    ASSERT_NE(o.Get<Clickable>(), nullptr);
    // Calling through the pointer shows that it really addresses the Clickable part of the button.
    EXPECT_EQ(o.Get<Clickable>()->Click(), 7);
    // Quiet and Button make two; the object's transform is not counted among its components.
    EXPECT_EQ(o.GetAll<Component>().size(), 2u);
  }
}

TEST_F(SceneLists, PhasesCallLiveComponentsInCreationOrderAndPickUpTheShownAgain) {
  SceneObject& first = scene.CreateObject("first");
  SceneObject& second = scene.CreateObject("second");
  second.Attach<Quiet>();
  Add<Square>(second, "s");
  Shape* late = Add<Round>(first, "f");  // made after "s": its hooks come after
  runtime.RunFrame();
  // Phases go by the age of the component alone, unlike lookups, which group by object: s comes
  // first although its object is the younger. Both starts precede both frames.
  EXPECT_EQ(calls, (std::vector<std::string>{"start s", "start f", "frame s", "frame f"}));

  calls.clear();
  // Two ways to silence a component are covered at once: hiding its object and disabling the
  // component itself.
  second.SetShown(false);
  late->SetEnabled(false);
  runtime.RunFrame();
  EXPECT_TRUE(calls.empty());

  calls.clear();
  late->SetEnabled(true);
  second.SetShown(true);
  runtime.RunFrame();  // the second frame owes a physics step
  // Neither component starts a second time, and both keep their old places although they were
  // switched back on in the opposite order.
  EXPECT_EQ(calls, (std::vector<std::string>{"step s", "step f", "frame s", "frame f"}));
}

TEST_F(SceneLists, AComponentHiddenBeforeItsFirstFrameStartsWhenShown) {
  SceneObject& o = scene.CreateObject("o");
  Add<Round>(o, "r");
  o.SetShown(false);
  runtime.RunFrames(2);
  EXPECT_TRUE(calls.empty());
  o.SetShown(true);
  runtime.RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"start r", "frame r"}));
}

TEST_F(SceneLists, TaggedObjectsComeInCreationOrderThroughRetagsAndDestruction) {
  std::vector<SceneObject*> made;
  for (const char* name : {"a", "b", "c", "d"}) made.push_back(&scene.CreateObject(name));
  // Tags are given in the order d, b, a, c, so a list kept in tagging order would fail the check
  // below.
  made[3]->SetTag("Enemy");
  made[1]->SetTag("Enemy");
  made[0]->SetTag("Enemy");
  made[2]->SetTag("Enemy");
  made[2]->SetTag("Obstacle");  // and away again
  auto names = [&](std::string_view tag) {
    std::vector<std::string> out;
    for (SceneObject* o : scene.AllTagged(tag)) out.push_back(o->name());
    return out;
  };
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(names("Obstacle"), (std::vector<std::string>{"c"}));
  scene.Destroy(made[1]);
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"a", "d"})) << "one being destroyed is not listed";
  runtime.RunFrame();
  made[0]->SetShown(false);
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"d"}));
  SceneObject& late = scene.CreateObject("late");
  late.SetTag("Enemy");
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"d", "late"}));
  EXPECT_EQ(names("Untagged"), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace sf
