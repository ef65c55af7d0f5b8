// A member's view scan: an enemy in view stops the squad and becomes the target, the first shot
// clears it, and a view with nothing in it sends the soldier back to the formation.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/gameplay/Enemy.h"
#include "tests/game/gameplay/SoldierFixture.h"

namespace squadfire::test {
namespace {

class SoldierScan : public SoldierFixture {
 protected:
  /// An enemy soldier on the layer the soldiers see (10), at `at` on the road.
  Enemy& EnemyAt(sf::Vec3 at) {
    sf::SceneObject& o = scene().CreateObject("Enemy", road);
    o.SetLayer(10);
    o.transform().SetPosition(at);
    o.Attach<sf::SphereCollider>();
    return *o.Attach<Enemy>();
  }
};

TEST_F(SoldierScan, AnEnemyInViewStopsTheSquadAndIsTargetedUntilTheShot) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  gm->SetIsGameplay(true);
  squad->roadSpeed = 0.0001f;
  Enemy& enemy = EnemyAt(ally.transform().position() + sf::Vec3(0, 0.5f, 3));
  runtime().RunFrame();
  EXPECT_EQ(squad->roadSpeed, 0) << "the soldier did not stop the squad";
  EXPECT_EQ(ally.enemy.Get(), &enemy.transform());
  EXPECT_EQ(ally.transform().parent(), road) << "a fighting soldier stands on the road";
  EXPECT_GE(ally.randomTime, 0.05f);
  EXPECT_LE(ally.randomTime, 0.3f);
  EXPECT_LT(ally.fireRate, 0.78f) << "no scan is due right after one that found something";
  EXPECT_TRUE(ally._IShoot);

  scene().Send(ally.object(), "Shoot");
  EXPECT_FALSE(ally.enemy) << "the shot did not clear the target";
  // One shot kills: the enemy's collider goes off at once, nothing is left in view and the
  // soldier goes back to the formation.
  EXPECT_EQ(ally.transform().parent(), &squad->transform()) << "nothing in view: the soldier rejoins";
}

TEST_F(SoldierScan, NothingInViewSendsTheSoldierBackToTheFormation) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  ally.transform().SetParent(road);
  gm->SetIsGameplay(true);
  squad->roadSpeed = 0.0001f;
  runtime().RunFrame();
  EXPECT_EQ(ally.transform().parent(), &squad->transform());
  EXPECT_GT(squad->roadSpeed, 0);
}

TEST_F(SoldierScan, AScanOfOnlyTheBaseStopsTheSquadAndRecordsTheBaseAsTarget) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  gm->SetIsGameplay(true);
  squad->roadSpeed = 0.0001f;
  sf::SceneObject& base = scene().CreateObject("Base", road);
  base.SetLayer(10);
  base.transform().SetPosition(ally.transform().position() + sf::Vec3(0, 0.5f, 3));
  base.Attach<sf::SphereCollider>();
  runtime().RunFrame();
  EXPECT_EQ(squad->roadSpeed, 0);
  EXPECT_FALSE(ally.enemy);
  EXPECT_EQ(ally.baseTower.Get(), &base.transform());
}

}  // namespace
}  // namespace squadfire::test
