// A bullet's flight: toward its target, past it, and gone; a bullet whose target goes keeps
// flying a little, and none lives longer than three seconds.
#include <gtest/gtest.h>

#include <string>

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

struct FlightCase {
  const char* name;
  float targetZ;
  bool enemy;
  int minFrames, maxFrames;  // until the bullet is gone
};

class BulletFlight : public BulletTest, public ::testing::WithParamInterface<FlightCase> {};

// A squad bullet flies at 25 units per second and goes once it has passed its target; an enemy
// bullet flies toward negative z past its target; whatever the target, a bullet lives at most 3 s.
TEST_P(BulletFlight, GoesOnceItIsPastItsTargetOrThreeSecondsOld) {
  const FlightCase& c = GetParam();
  sf::Transform& target = scene().CreateObject("Target").transform();
  target.SetPosition({0, 0, c.targetZ});
  Bullet* b = Fire(target, c.enemy);
  EXPECT_EQ(b->isEnemy, c.enemy);
  const int frames = FramesUntilGone(400);
  EXPECT_GE(frames, c.minFrames);
  EXPECT_LE(frames, c.maxFrames);
}

INSTANTIATE_TEST_SUITE_P(Targets, BulletFlight,
                         ::testing::Values(FlightCase{"SquadShotAtAnEnemyTenUnitsAhead", 10, false, 23, 26},
                                           FlightCase{"EnemyShotAtTheSquadBehind", -5, true, 11, 14},
                                           FlightCase{"ShotAtATargetOutOfReach", 1000, false, 178, 182}),
                         [](const auto& param) { return std::string(param.param.name); });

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

}  // namespace
}  // namespace squadfire::test
