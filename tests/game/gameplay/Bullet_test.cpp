#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/scene/Scene.h"
#include "tests/game/gameplay/EnemyFixture.h"

namespace squadfire::test {
namespace {

class BulletTest : public EnemyFixture {
 protected:
  /// Fires a bullet from the origin at `target`, the way a shooter does.
  Bullet* Fire(sf::Transform& target, bool enemyBullet) {
    sf::SpawnOptions options;
    options.position = sf::Vec3(0, 1, 0);
    sf::SceneObject* shot = runtime().assets().Spawn(*gm->bullet, nullptr, options);
    scene().Send(*shot, "SetRotation", &target);
    if (enemyBullet) scene().Send(*shot, "SetEnemyBullet");
    return shot->Get<Bullet>();
  }

  /// Frames until no bullet is left, at most `limit`.
  int FramesUntilGone(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      runtime().RunFrame();
      if (Bullets() == 0) return frame;
    }
    return -1;
  }
};

TEST_F(BulletTest, ASquadBulletIsRemovedOnceItPassesAnEnemyTenUnitsAhead) {
  sf::Transform& target = scene().CreateObject("Target").transform();
  target.SetPosition({0, 0, 10});
  Fire(target, false);
  const int frames = FramesUntilGone(200);
  EXPECT_GE(frames, 23);  // 10 units at 25 per second: 0.4 s
  EXPECT_LE(frames, 26);
}

TEST_F(BulletTest, AnEnemyBulletFliesTowardNegativeZAndGoesPastItsTarget) {
  sf::Transform& target = scene().CreateObject("Target").transform();
  target.SetPosition({0, 0, -5});
  Bullet* b = Fire(target, true);
  EXPECT_TRUE(b->isEnemy);
  const int frames = FramesUntilGone(200);
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 14);
}

TEST_F(BulletTest, ABulletWhoseTargetIsGoneKeepsFlyingForAThirdOfASecond) {
  sf::SceneObject& target = scene().CreateObject("Target");
  target.transform().SetPosition({0, 0, 100});
  Bullet* b = Fire(target.transform(), false);
  runtime().RunFrame();
  scene().Destroy(&target);
  runtime().RunFrame();
  const float z = b->transform().position().z;
  runtime().RunFrames(10);
  ASSERT_EQ(Bullets(), 1);
  EXPECT_GT(b->transform().position().z, z);
  const int frames = FramesUntilGone(60);
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 10);
}

TEST_F(BulletTest, ABulletLivesAtMostThreeSeconds) {
  sf::Transform& target = scene().CreateObject("Target").transform();
  target.SetPosition({0, 0, 1000});
  Fire(target, false);
  const int frames = FramesUntilGone(400);
  EXPECT_GE(frames, 178);
  EXPECT_LE(frames, 182);
}

}  // namespace
}  // namespace squadfire::test
