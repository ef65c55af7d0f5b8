// The enemy base: five hit points a shot with the bar following, one win at 0 however many shots
// follow, the destruction that swaps the intact base for thrown pieces, and the defenders sent to
// their posts in rows of nine.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/gameplay/BaseFixture.h"

namespace squadfire::test {
namespace {

using BaseTest = BaseFixture;

// A shot takes 5 of the 100 hit points, so the bar should read 95 / 100 = 0.95. The bar has to be
// hidden before the shot, since it is the first hit that brings it up.
TEST_F(BaseTest, TheFirstShotShowsTheBarAtNinetyFivePercent) {
  BuildLevel(100);
  EXPECT_EQ(base->maxHP, 100);
  EXPECT_FALSE(BarShown());
  base->Shot();
  Settle();
  EXPECT_EQ(base->hp, 95);
  EXPECT_TRUE(BarShown());
  EXPECT_NEAR(base->hpFill->fill(), 0.95f, 1e-4f);
}

TEST_F(BaseTest, TheNamedMessageShotTakesHitPointsToo) {
  BuildLevel(100);
  EXPECT_EQ(scene().Send(base->object(), "Shot"), 1);
  EXPECT_EQ(base->hp, 95);
}

// One starting strength and the number of shots that fells it, which is hp / 5 rounded up.
struct FallCase {
  int hp;
  int shotsToFall;
};

class BaseFallTest : public BaseFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BaseFallTest, FallsAtTheShotThatTakesItToZeroOrBelowAndWinsOnce) {
  const FallCase c = GetParam();
  BuildLevel(c.hp);
  // Starting at 1 fires one shot fewer than shotsToFall, so the checks below see the base just
  // before it falls. For the two one-shot cases the loop fires nothing and they see an untouched
  // base.
  for (int i = 1; i < c.shotsToFall; ++i) base->Shot();
  runtime().RunFrame();
  EXPECT_GT(base->hp, 0);
  EXPECT_EQ(Events("vibrate"), 0u);
  EXPECT_EQ(Events("level_finished"), 0u);
  EXPECT_FALSE(broken->shownSelf());

  base->Shot();
  EXPECT_LE(base->hp, 0);
  // The last shot can overshoot zero: 12 goes 7, 2, -3 and 1 goes to -4. The later shots are
  // therefore compared with the value at the fall, not with 0.
  const int hpAtFall = base->hp;
  // Further shots at the broken base change nothing and win nothing more.
  base->Shot();
  base->Shot();
  Settle();
  EXPECT_EQ(base->hp, hpAtFall);
  EXPECT_TRUE(broken->shownSelf());
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(base->hpFill->fill(), 0.0f);
  // An assertion, because the next line indexes the first event and must not run on an empty list.
  ASSERT_EQ(Events("vibrate"), 1u);
  EXPECT_EQ(runtime().trace().Events("vibrate")[0]["ms"], 100);
  const auto finished = runtime().trace().Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], true);
  EXPECT_FALSE(gm->IsGameplay());
  EXPECT_EQ(Events("effect"), 0u) << "no effect manager in this level, so nothing is placed";
}

// Covers an exact multiple of 5, a remainder that overshoots on the third shot, an exact single
// shot, and less than one shot's worth.
INSTANTIATE_TEST_SUITE_P(HitPoints, BaseFallTest,
                         ::testing::Values(FallCase{100, 20}, FallCase{12, 3}, FallCase{5, 1}, FallCase{1, 1}));

TEST_F(BaseTest, DestructionHidesTheIntactBaseAndThrowsThePieces) {
  BuildLevel(5);
  base->Shot();
  runtime().RunFrames(5);
  EXPECT_FALSE(base->baseObj[0]->shownSelf());
  EXPECT_FALSE(base->baseRender->enabled());
  EXPECT_TRUE(broken->shownSelf());
  for (auto& piece : base->rb) EXPECT_GT(glm::length(piece->velocity()), 0.0f);
}

TEST_F(BaseTest, ABaseWithoutARendererStillBreaksApart) {
  BuildLevel(5, 60, false);
  // With only 5 hit points, this one shot destroys the base.
  base->Shot();
  runtime().RunFrame();
  EXPECT_FALSE(base->baseObj[0]->shownSelf());
  EXPECT_TRUE(broken->shownSelf());
  EXPECT_FALSE(BarShown());
}

// Post i stands at x = -2 + 0.5 * (i % 9) and z = zb - 9 + i / 9 in whole division. With zb 60,
// post 8 is at (2, 51), post 9 starts the next row at (-2, 52), and post 14 ends at (0.5, 52).
TEST_F(BaseTest, DefenderPostsFillRowsOfNineFromTheFrontRow) {
  const float zb = 60;
  std::vector<sf::Vec3> expected;
  for (float x : {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) expected.push_back({x, 0, zb - 9});
  for (float x : {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f}) expected.push_back({x, 0, zb - 8});
  for (int i = 0; i < 15; ++i) {
    const sf::Vec3 post = Base::DefenderPost(i, zb);
    EXPECT_NEAR(post.x, expected[i].x, 1e-5f) << i;
    EXPECT_EQ(post.y, 0.0f) << i;
    EXPECT_NEAR(post.z, expected[i].z, 1e-5f) << i;
  }
}

TEST_F(BaseTest, TheDefenderRoutineSendsEachDefenderFromTheSpawnPointOnTheRoad) {
  BuildLevel(100, 60);
  base->SpawnDefender();
  // The first defender leaves at once, the rest one every tenth of a second.
  auto defenders = [&] { return scene().All<PostRecorder>(); };
  EXPECT_EQ(defenders().size(), 1u);
  // The fourteen later defenders need 1.4 s, about 84 frames at 60 a second, so 120 frames leave
  // room to spare and would also reveal a sixteenth.
  runtime().RunFrames(120);
  auto all = defenders();
  ASSERT_EQ(all.size(), 15u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    PostRecorder* d = all[i];
    EXPECT_EQ(d->transform().parent(), road) << i;
    EXPECT_NEAR(glm::length(d->transform().position() - base->spawnPos->position()), 0.0f, 1e-4f) << i;
    // Asserted because posts[0] is read for each defender below.
    ASSERT_EQ(d->posts.size(), 1u) << i;
  }
  std::vector<sf::Vec3> posts;
  for (PostRecorder* d : all) posts.push_back(d->posts[0]);
  // Ordering by row and then by x gives the same order as the post index, so the check does not
  // depend on the order in which the scene lists the defenders.
  std::sort(posts.begin(), posts.end(),
            [](const sf::Vec3& a, const sf::Vec3& b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(glm::length(posts[i] - Base::DefenderPost(i, 60)), 0.0f, 1e-5f) << i;
}

}  // namespace
}  // namespace squadfire::test
