// The real game drawn off-screen at phone size, as a player would see it: the menu, a level in
// play with the squad and the enemies, the win screen; and the same run drawn twice gives the
// same picture. Set SQUADFIRE_PICTURE_DIR to a folder to keep the pictures as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AutoplayDriver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Enemy.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// Squad colour 0 (#3a8ee6) under any light: blue well above red, green in between.
bool SquadBlue(sf::test::Rgba c) { return c.b > c.r + 70 && c.g > c.r + 30 && c.b > c.g + 40; }
/// The enemies' wall red (#b23a48) under any light.
bool EnemyRed(sf::test::Rgba c) { return c.r > c.g + 60 && c.r > c.b + 40; }

struct GamePictures : ::testing::Test {
  sf::test::TempFolder data{"game-data"};
  test::AssetCopy assets;
  // Level 1 plays the test stage: a short road with gates, captives, enemies and the base.
  GamePictures() { assets.PlayFirst("TestStage"); }

  /// A game at phone size with its off-screen renderer.
  struct Run {
    std::unique_ptr<test::HeadlessGame> game;
    std::unique_ptr<sf::gl::OffscreenRenderer> renderer;
  };
  Run Start(const std::filesystem::path& dataDir) {
    Run run;
    run.game = std::make_unique<test::HeadlessGame>(dataDir, assets.path());
    run.game->runtime().screen().SetSize(kWidth, kHeight);
    run.renderer = sf::test::MakeOffscreen(run.game->runtime(), kWidth, kHeight);
    return run;
  }
  static void Keep(const sf::gl::Image& image, const char* name) {
    if (const char* dir = std::getenv("SQUADFIRE_PICTURE_DIR"); dir != nullptr && *dir != 0) {
      sf::gl::WritePng(image, std::filesystem::path(dir) / (std::string(name) + ".png"));
    }
  }
  /// Where a world point lands in the picture (x, y from the top); nullopt behind the camera.
  /// Pixels close to the colour of the live text that contains `words`, inside its widget's box,
  /// and the box's area; {-1, 0} when no such text is shown.
  static std::pair<int, int> TextPixels(sf::Runtime& runtime, const sf::gl::Image& image, const std::string& words) {
    for (sf::Text* text : runtime.scene().All<sf::Text>()) {
      if (text->text().find(words) == std::string::npos) continue;
      auto* box = text->object().Get<sf::WidgetRect>();
      if (box == nullptr) continue;
      const sf::Rect r = box->screenRect();
      const sf::Color c = text->color();
      auto near = [&](sf::test::Rgba p) {
        return std::abs(p.r - c.r * 255) < 40 && std::abs(p.g - c.g * 255) < 40 && std::abs(p.b - c.b * 255) < 40;
      };
      const int x0 = static_cast<int>(r.min.x), x1 = static_cast<int>(r.max.x);
      const int y0 = kHeight - static_cast<int>(r.max.y), y1 = kHeight - static_cast<int>(r.min.y);
      return {sf::test::CountWhere(image, x0, y0, x1, y1, near), (x1 - x0) * (y1 - y0)};
    }
    return {-1, 0};
  }
  static std::optional<std::pair<int, int>> Project(sf::Runtime& runtime, const sf::Vec3& world) {
    sf::Camera* camera = sf::Camera::Main(runtime);
    if (camera == nullptr) return std::nullopt;
    const sf::Vec3 s = camera->ToScreen(world);
    if (s.z <= 0) return std::nullopt;
    return std::make_pair(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  }
};

TEST_F(GamePictures, TheMenuShowsTheRoadUnderItsLabelledButtons) {
  Run run = Start(data.path());
  SF_REQUIRE_GL(run.renderer);
  ASSERT_TRUE(run.game->Play("wait-state MENU 20\nframes 30\n"));
  const sf::gl::Image image = run.renderer->Render();
  Keep(image, "menu");
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_GE(sf::test::DistinctColours(image), 12) << "a scene, not a blank picture";
  EXPECT_TRUE(run.renderer->frame()->scene().stats().hadCamera);
  EXPECT_GT(run.renderer->frame()->scene().stats().instances, 20u) << "the road and its pieces";
  // The play button's label: letters of its colour fill part of its box, not all of it.
  const auto [lit, area] = TextPixels(run.game->runtime(), image, "PLAY");
  ASSERT_GT(area, 0) << "the play button's label is not on the screen";
  EXPECT_GT(lit, area / 50) << "the label's letters are drawn";
  EXPECT_LT(lit, area / 2) << "as letters, not as a filled box";
  // ...on the button's green (a road dash behind an undrawn button would be white too).
  sf::SceneObject* play = run.game->runtime().scene().Find("Canvas/MainMenu/Play");
  ASSERT_NE(play, nullptr);
  const sf::Rect r = play->Get<sf::WidgetRect>()->screenRect();
  const int green = sf::test::CountWhere(image, static_cast<int>(r.min.x), kHeight - static_cast<int>(r.max.y),
                                         static_cast<int>(r.max.x), kHeight - static_cast<int>(r.min.y),
                                         [](sf::test::Rgba p) { return p.g > p.r + 80 && p.g > p.b + 50; });
  EXPECT_GT(green, area / 3);
}

TEST_F(GamePictures, ALevelInPlayShowsTheSquadAtTheBottomCentreAndTheEnemiesAhead) {
  Run run = Start(data.path());
  SF_REQUIRE_GL(run.renderer);
  ASSERT_TRUE(run.game->Play(test::kIntoPlay));
  sf::Runtime& runtime = run.game->runtime();
  // Run until the squad meets the enemies: one stands close ahead, inside the picture.
  std::optional<std::pair<int, int>> enemyAt;
  for (int frame = 0; frame < 60 * 40 && !enemyAt; ++frame) {
    runtime.RunFrame();
    sf::Transform* leader = GameManager::Instance()->Player();
    if (frame % 10 != 0 || leader == nullptr) continue;
    for (Enemy* enemy : runtime.scene().All<Enemy>()) {
      if (enemy->isDie || glm::distance(enemy->transform().position(), leader->position()) > 22) continue;
      auto at = Project(runtime, enemy->transform().position() + sf::Vec3(0, 0.8f, 0));
      if (at && at->first > 20 && at->first < kWidth - 20 && at->second > 20 && at->second < kHeight - 20) enemyAt = at;
    }
  }
  ASSERT_TRUE(enemyAt) << "the squad never met an enemy";
  const sf::gl::Image image = run.renderer->Render();
  Keep(image, "level");
  EXPECT_GE(sf::test::DistinctColours(image), 12);

  sf::Transform* leader = GameManager::Instance()->Player();
  ASSERT_NE(leader, nullptr);
  const auto leaderAt = Project(runtime, leader->position() + sf::Vec3(0, 0.8f, 0));
  ASSERT_TRUE(leaderAt);
  EXPECT_GT(leaderAt->second, kHeight / 2) << "the squad runs in the lower half";
  EXPECT_NEAR(leaderAt->first, kWidth / 2, kWidth / 4) << "and near the middle";
  const auto [lx, ly] = *leaderAt;
  EXPECT_GT(sf::test::CountWhere(image, lx - 30, ly - 30, lx + 30, ly + 30, SquadBlue), 100)
      << "the squad's colour where the leader stands";
  const auto [ex, ey] = *enemyAt;
  EXPECT_GT(sf::test::CountWhere(image, ex - 12, ey - 12, ex + 12, ey + 12, EnemyRed), 10)
      << "the enemy's red where an enemy stands";
  EXPECT_GT(run.renderer->frame()->scene().stats().instances, 60u);
}

TEST_F(GamePictures, TheWinScreenShowsItsTitleOverTheFinishedLevel) {
  Run run = Start(data.path());
  SF_REQUIRE_GL(run.renderer);
  // The autoplay driver plays the test stage to its win, as a player would; then the screen settles.
  AutoplayDriver driver(run.game->runtime());
  const auto onWinScreen = [&] {
    const auto states = run.game->trace().Events("state");
    return !states.empty() && states.back()["state"] == "WIN";
  };
  for (int i = 0; i < 60 * 120 && !onWinScreen(); ++i) driver.RunFrame();
  ASSERT_TRUE(run.game->Play("expect-state WIN\nwait 2\n"));
  const sf::gl::Image image = run.renderer->Render();
  Keep(image, "win");
  EXPECT_GE(sf::test::DistinctColours(image), 12);
  const auto [lit, area] = TextPixels(run.game->runtime(), image, "LEVEL COMPLETE!");
  ASSERT_GT(area, 0) << "the win screen's title is not on the screen";
  EXPECT_GT(lit, area / 50) << "its yellow letters are drawn";
  EXPECT_LT(lit, area / 2);
}

TEST_F(GamePictures, TheSameRunDrawsTheSamePicture) {
  sf::test::TempFolder other{"game-data-2"};
  sf::gl::Image pictures[2];
  const std::filesystem::path dirs[2] = {data.path(), other.path()};
  for (int i = 0; i < 2; ++i) {
    Run run = Start(dirs[i]);
    SF_REQUIRE_GL(run.renderer);
    ASSERT_TRUE(run.game->Play(std::string(test::kIntoPlay) + "press 270 300\ndrag 120 0 20\nwait 3\n"));
    pictures[i] = run.renderer->Render();
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "two runs of one seed differ on the screen";
}

}  // namespace
}  // namespace squadfire
