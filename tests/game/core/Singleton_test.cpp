// A singleton component: found or created on first use, kept across loads only when created, one
// per scene, and gone with its object and with the run.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/SingletonBehaviour.h"
#include "tests/support/TempRuntimeOptions.h"

namespace squadfire {
namespace {

// Checks how SingletonBehaviour finds, creates and forgets its instance, using an empty component
// as the subject. Each Runtime gets its own temporary folder, declared first so that it outlives
// the Runtime. The tests put none, one or two components in the scene, call Radio::Instance() and
// read the outcome from the owning object's name and persistent flag and from the scene's object
// count.
class Radio : public SingletonBehaviour<Radio> {};

TEST(Singleton, WithNoneInTheSceneTheFirstLookupCreatesOneKeptAcrossLoads) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  Radio* r = Radio::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->object().name(), "(singleton) Radio");
  EXPECT_TRUE(r->object().persistent());
  EXPECT_EQ(Radio::Instance(), r);
}

TEST(Singleton, OnePlacedInTheSceneIsFoundAndNotKeptAcrossLoads) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  Radio* placed = runtime.scene().CreateObject("placed").Attach<Radio>();
  EXPECT_EQ(Radio::Instance(), placed);
  EXPECT_FALSE(placed->object().persistent());
}

TEST(Singleton, TwoInTheSceneHandOutOneKeepItAndCreateNothing) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  Radio* a = runtime.scene().CreateObject("a").Attach<Radio>();
  Radio* b = runtime.scene().CreateObject("b").Attach<Radio>();
  Radio* got = Radio::Instance();
  // Which of the two is handed out is left open, so callers must not rely on the order of
  // creation.
  EXPECT_TRUE(got == a || got == b);
  EXPECT_TRUE(got->object().persistent());
  EXPECT_EQ(runtime.scene().objectCount(), 2u);
}

TEST(Singleton, AfterItsObjectIsDestroyedInstanceAnswersNothingEvenForANewOne) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  Radio* r = Radio::Instance();
  runtime.scene().Destroy(&r->object());
  // The frame runs between Destroy and the new object, so the lookup below meets a scene whose
  // only Radio is the late one and still answers nullptr.
  runtime.RunFrame();
  runtime.scene().CreateObject("late").Attach<Radio>();
  EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(Singleton, ANewRunStartsAfresh) {
  {
    // The inner scope ends the first run, whose lookup already answers nullptr, before the second
    // Runtime exists.
    sf::test::TempFolder firstFolder{"game-core"};
    sf::Runtime first(sf::test::TempRuntimeOptions(firstFolder));
    first.scene().Destroy(&Radio::Instance()->object());
    first.RunFrame();
    EXPECT_EQ(Radio::Instance(), nullptr);
  }
  sf::test::TempFolder secondFolder{"game-core"};
  sf::Runtime second(sf::test::TempRuntimeOptions(secondFolder));
  EXPECT_NE(Radio::Instance(), nullptr);
}

}  // namespace
}  // namespace squadfire
