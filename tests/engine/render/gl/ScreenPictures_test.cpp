// The real game drawn off-screen at the shapes of today's phones and tablets: on the menu the play
// button, the coin counter and the leader are on the screen and apart, the nearest gate's board is
// whole on the screen and the title clear of every board, and the count bubbles clear of the
// menu's buttons, at 9:16, 9:19.5 and 3:4 and on several levels; in play a gate board passing under
// the level bar never shows through it and the squad's bubble never covers a gate's label; the
// shop's preview draws the leader wearing what the player picks (another hat, another colour
// changes its pixels) and its gun comes out of its body; the win screen's next hat is a render of
// the hat, not a flat square, with a caption that reads. Set SQUADFIRE_PICTURE_DIR to a folder to
// keep the pictures as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/RenderViewPass.h"
#include "engine/render/gl/UiWorldWidgets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UIShop.h"
#include "game/shop/SkinPreview.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using sf::test::Rgba;

/// A screen rectangle in pixels, y from the top of the picture.
struct Box {
  int x0, y0, x1, y1;
  bool Inside(int width, int height) const { return x0 >= 0 && y0 >= 0 && x1 <= width && y1 <= height; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
  static Box Empty() { return {1 << 20, 1 << 20, -(1 << 20), -(1 << 20)}; }
  void Add(int x, int y) { *this = {std::min(x0, x), std::min(y0, y), std::max(x1, x), std::max(y1, y)}; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

/// Something drawn in the world and where it lands on the screen.
struct Seen {
  std::string what;
  Box box;
  /// Distance of its anchor from the camera, along the view (clip-space w).
  float depth = 0;
  /// What hides it: the board's panel, the label's object, the widget tree's anchor.
  sf::SceneObject* object = nullptr;
};

struct Shot {
  std::unique_ptr<test::HeadlessGame> game;
  std::unique_ptr<sf::gl::OffscreenRenderer> renderer;
  int width = 0, height = 0;

  sf::Runtime& runtime() { return game->runtime(); }
  Box BoxOf(const char* path) {
    sf::SceneObject* o = runtime().scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (o == nullptr) return {};
    const sf::Rect r = o->Get<sf::WidgetRect>()->screenRect();
    return {static_cast<int>(r.min.x), height - static_cast<int>(r.max.y), static_cast<int>(r.max.x),
            height - static_cast<int>(r.min.y)};
  }
  /// Where the world points `corners` land (y from the top); false if one is behind the camera.
  bool Project(const std::vector<sf::Vec3>& corners, Box& box) {
    sf::Camera* camera = sf::Camera::Main(runtime());
    if (!camera) return false;
    box = Box::Empty();
    for (const sf::Vec3& c : corners) {
      const sf::Vec3 s = camera->ToScreen(c);
      if (s.z <= 0) return false;
      box.Add(static_cast<int>(s.x), height - static_cast<int>(s.y));
    }
    return true;
  }
  /// How far in front of the camera `p` lies, along the view (clip-space w).
  float Depth(const sf::Vec3& p) { return (sf::Camera::Main(runtime())->ViewProjectionMatrix() * sf::Vec4(p, 1)).w; }
  /// The gates' boards in front of the camera, nearest first.
  std::vector<Seen> Boards() {
    std::vector<Seen> boards;
    for (sf::MeshRenderer* mesh : runtime().scene().All<sf::MeshRenderer>()) {
      sf::SceneObject& o = mesh->object();
      if (o.name() != "Board") continue;
      std::vector<sf::Vec3> corners;
      for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
          for (float z : {-0.5f, 0.5f}) corners.push_back(o.transform().LocalToWorld() * sf::Vec4(x, y, z, 1));
        }
      }
      const sf::Transform* panel = o.transform().parent();
      Seen board{
          panel ? panel->object().name() : "board", {}, Depth(o.transform().position()), panel ? &panel->object() : &o};
      if (Project(corners, board.box)) boards.push_back(board);
    }
    std::sort(boards.begin(), boards.end(), [](const Seen& a, const Seen& b) { return a.depth < b.depth; });
    return boards;
  }
  /// The gates' labels in front of the camera: the box their letters fill (about 0.6 of the line
  /// height across per letter).
  std::vector<Seen> Labels() {
    std::vector<Seen> labels;
    for (sf::WorldText* label : runtime().scene().All<sf::WorldText>()) {
      const float w = 0.3f * label->size * static_cast<float>(label->text.size()), h = 0.5f * label->size;
      const sf::Mat4 m = label->transform().LocalToWorld();
      std::vector<sf::Vec3> corners;
      for (float x : {-w, w}) {
        for (float y : {-h, h}) corners.push_back(m * sf::Vec4(x, y, 0, 1));
      }
      Seen seen{label->text, {}, Depth(label->transform().position()), &label->object()};
      if (Project(corners, seen.box)) labels.push_back(seen);
    }
    return labels;
  }
  /// The widgets drawn on 3D objects (count bubbles, hit-point bars): each tree's box on the screen.
  std::vector<Seen> WorldWidgets() {
    std::vector<Seen> seen;
    sf::Camera* camera = sf::Camera::Main(runtime());
    const sf::Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const sf::gl::WorldWidgetTree& tree :
         sf::gl::FindWorldWidgetTrees(runtime().scene(), camera->ViewProjectionMatrix(), screen)) {
      Box box = Box::Empty();
      tree.root->VisitSubtree(false, [&](sf::SceneObject& o) {
        if (auto* rt = o.Get<sf::WidgetRect>()) {
          const sf::Rect r = rt->rect();
          const sf::Mat4 m = tree.toScreen * o.transform().LocalToWorld();
          for (const sf::Vec2& c : {r.min, r.max}) {
            const sf::Vec4 p = m * sf::Vec4(c, 0, 1);
            box.Add(static_cast<int>(p.x), height - static_cast<int>(p.y));
          }
        }
        return true;
      });
      sf::Transform* anchor = tree.root->transform().parent();
      const sf::Transform* holder = anchor ? anchor->parent() : nullptr;
      const std::string name = holder ? holder->object().name() + "/" + anchor->object().name() : "widget";
      if (box.Area() > 0 && anchor) seen.push_back({name, box, tree.depth, &anchor->object()});
    }
    return seen;
  }
  /// The leader's figure on the screen: the box around its feet and the top of its head.
  Box LeaderBox() {
    sf::Camera* camera = sf::Camera::Main(runtime());
    sf::Transform* leader = GameManager::Instance() ? GameManager::Instance()->Player() : nullptr;
    EXPECT_TRUE(camera && leader);
    if (!camera || !leader) return {};
    Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (float dx : {-0.35f, 0.35f}) {
      for (float dy : {0.0f, 1.8f}) {
        const sf::Vec3 s = camera->ToScreen(leader->position() + sf::Vec3(dx, dy, 0));
        const int x = static_cast<int>(s.x), y = height - static_cast<int>(s.y);
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
      }
    }
    return box;
  }
};

struct ScreenPictures : ::testing::Test {
  sf::test::TempFolder data{"screen-pictures"};

  /// A profile on `level` (the menu then shows that level's road).
  void OnLevel(int level) {
    std::ofstream(data.path() / "prefs.json")
        << R"({"float": {}, "int": {}, "version": 1, "string": {"_data": "{\"tutorial\":false,\"level\":)" << level
        << R"(,\"winLevel\":)" << level - 1 << R"(,\"money\":100}"}})";
  }
  Shot Start(int width, int height) { return Start(width, height, data.path()); }
  Shot Start(int width, int height, const std::filesystem::path& dataDir) {
    Shot shot;
    shot.width = width;
    shot.height = height;
    shot.game = std::make_unique<test::HeadlessGame>(dataDir);
    shot.game->runtime().screen().SetSize(width, height);
    shot.renderer = sf::test::MakeOffscreen(shot.game->runtime(), width, height);
    return shot;
  }
  static void Keep(const sf::gl::Image& image, const std::string& name) {
    if (const char* dir = std::getenv("SQUADFIRE_PICTURE_DIR"); dir != nullptr && *dir != 0) {
      sf::gl::WritePng(image, std::filesystem::path(dir) / (name + ".png"));
    }
  }
};

/// Squad colour 0 (#3a8ee6) under any light.
bool SquadBlue(Rgba c) { return c.b > c.r + 70 && c.g > c.r + 30 && c.b > c.g + 40; }
/// Squad colour 1 and hat 1 (#e5484d) under any light.
bool Red(Rgba c) { return c.r > c.g + 60 && c.r > c.b + 40; }
/// Hat 3, the crown (#ffc93c), under any light.
bool Gold(Rgba c) { return c.r > 150 && c.g > 100 && c.b < 110 && c.r > c.b + 120; }
/// The play button's green (#3cc46b).
bool Green(Rgba c) { return c.g > c.r + 80 && c.g > c.b + 50; }

struct Aspect {
  const char* name;
  int width, height;
};

class MenuAtAspect : public ScreenPictures, public ::testing::WithParamInterface<Aspect> {};

TEST_P(MenuAtAspect, PlayTheCoinsAndTheLeaderAreOnTheScreenAndApart) {
  const Aspect& a = GetParam();
  Shot shot = Start(a.width, a.height);
  SF_REQUIRE_GL(shot.renderer);
  ASSERT_TRUE(shot.game->Play("wait-state MENU 20\nwait-real 1\n"));
  const sf::gl::Image image = shot.renderer->Render();
  Keep(image, std::string("menu_") + a.name);

  const Box play = shot.BoxOf("Canvas/MainMenu/Play");
  const Box coins = shot.BoxOf("Canvas/MainMenu/Coins");
  const Box leader = shot.LeaderBox();
  for (const auto& [what, box] : {std::pair{"play", play}, {"coins", coins}, {"leader", leader}}) {
    EXPECT_TRUE(box.Inside(a.width, a.height)) << what << " runs off the screen";
    EXPECT_GT(box.Area(), 0) << what;
  }
  EXPECT_FALSE(play.Overlaps(coins));
  EXPECT_FALSE(play.Overlaps(leader)) << "the play button covers the leader";
  EXPECT_FALSE(coins.Overlaps(leader)) << "the coin counter covers the leader";
  // And the picture shows them: the button's green, the leader's blue.
  EXPECT_GT(sf::test::CountWhere(image, play.x0, play.y0, play.x1, play.y1, Green), play.Area() / 3);
  EXPECT_GT(sf::test::CountWhere(image, leader.x0, leader.y0, leader.x1, leader.y1, SquadBlue), leader.Area() / 8);
}

TEST_P(MenuAtAspect, TheNearestGateIsWholeAboveTheTitleAndTheBubblesClearOfTheButtons) {
  const Aspect& a = GetParam();
  for (int level : {1, 6, 26}) {
    SCOPED_TRACE("level " + std::to_string(level));
    OnLevel(level);
    Shot shot = Start(a.width, a.height);
    SF_REQUIRE_GL(shot.renderer);
    ASSERT_TRUE(shot.game->Play("wait-state MENU 20\nwait-real 1\n"));
    const sf::gl::Image image = shot.renderer->Render();
    Keep(image, "menu_" + std::string(a.name) + "_level" + std::to_string(level));

    const std::vector<Seen> boards = shot.Boards();
    ASSERT_FALSE(boards.empty()) << "no gate ahead";
    // The road ahead: the nearest gate's board, and so its label, is whole on the screen.
    EXPECT_TRUE(boards.front().box.Inside(a.width, a.height))
        << "the nearest gate's board " << boards.front().box << " runs off the screen";
    const Box title = shot.BoxOf("Canvas/MainMenu/Title");
    for (const Seen& board : boards) {
      EXPECT_FALSE(title.Overlaps(board.box)) << "the title " << title << " lies on the board " << board.box;
    }
    // The count bubbles and bars on the road keep clear of the menu's widgets.
    for (const char* path : {"Canvas/MainMenu/Coins", "Canvas/MainMenu/Shop", "Canvas/MainMenu/Settings",
                             "Canvas/MainMenu/Title", "Canvas/MainMenu/Play"}) {
      const Box widget = shot.BoxOf(path);
      for (const Seen& bubble : shot.WorldWidgets()) {
        EXPECT_FALSE(bubble.box.Overlaps(widget))
            << bubble.what << " " << bubble.box << " meets " << path << " " << widget;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuAtAspect,
                         ::testing::Values(Aspect{"phone_9x16", 540, 960}, Aspect{"phone_9x19_5", 540, 1170},
                                           Aspect{"tablet_3x4", 768, 1024}),
                         [](const auto& shape) { return std::string(shape.param.name); });

class PlayAtAspect : public ScreenPictures, public ::testing::WithParamInterface<Aspect> {};

TEST_P(PlayAtAspect, TheSquadStandsClearOfTheHudWithTheRoadAheadInView) {
  const Aspect& a = GetParam();
  Shot shot = Start(a.width, a.height);
  SF_REQUIRE_GL(shot.renderer);
  ASSERT_TRUE(shot.game->Play(
      "wait-state MENU 20\ntap Canvas/MainMenu/Play\nframes 3\ntap Canvas/Gameplay/Tutorial/Close\nwait 1.5\n"));
  const sf::gl::Image image = shot.renderer->Render();
  Keep(image, std::string("play_") + a.name);

  const Box leader = shot.LeaderBox();
  const Box hud = shot.BoxOf("Canvas/Gameplay/LevelProgress");
  EXPECT_TRUE(leader.Inside(a.width, a.height));
  EXPECT_FALSE(leader.Overlaps(hud)) << "the level bar covers the leader";
  EXPECT_GT(leader.y1, a.height / 2) << "the leader stands below the middle, the road ahead above";
  EXPECT_GT(sf::test::CountWhere(image, leader.x0, leader.y0, leader.x1, leader.y1, SquadBlue), leader.Area() / 8);
  // The road 40 units ahead of the leader (three gates) is on the screen, above the squad.
  sf::Camera* camera = sf::Camera::Main(shot.runtime());
  const sf::Vec3 ahead = camera->ToScreen(GameManager::Instance()->Player()->position() + sf::Vec3(0, 0, 40));
  EXPECT_GT(ahead.z, 0);
  EXPECT_LT(ahead.y, static_cast<float>(a.height)) << "the road ahead runs off the top";
  EXPECT_GT(ahead.y, static_cast<float>(a.height - leader.y0));
}

/// The overlap of two boxes (empty when they do not meet).
Box Meet(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// Pixels inside `box` that change when `object` is drawn, among those that `covered` picks in the
/// picture drawn without it: how much of what lies under `object` it hides there.
int Hides(Shot& shot, sf::SceneObject& object, const Box& box, const std::function<bool(Rgba)>& covered) {
  const sf::gl::Image with = shot.renderer->Render();
  object.SetShown(false);
  const sf::gl::Image without = shot.renderer->Render();
  object.SetShown(true);
  int changed = 0;
  for (int y = std::max(0, box.y0); y < std::min(shot.height, box.y1); ++y) {
    for (int x = std::max(0, box.x0); x < std::min(shot.width, box.x1); ++x) {
      changed += covered(sf::test::At(without, x, y)) && with.Pixel(x, y) != without.Pixel(x, y);
    }
  }
  return changed;
}

/// The gates' white letters.
bool LabelWhite(Rgba c) { return c.r > 225 && c.g > 225 && c.b > 225; }

TEST_P(PlayAtAspect, NeitherTheSquadsBubbleCoversAGateLabelNorAPassingBoardShowsThroughTheLevelBar) {
  const Aspect& a = GetParam();
  Shot shot = Start(a.width, a.height);
  SF_REQUIRE_GL(shot.renderer);
  ASSERT_TRUE(
      shot.game->Play("wait-state MENU 20\ntap Canvas/MainMenu/Play\nframes 3\ntap Canvas/Gameplay/Tutorial/Close\n"
                      // Into the first gate's right panel, where the squad's bubble meets its label.
                      "press " +
                      std::to_string(a.width / 2) + " " + std::to_string(a.height / 3) + "\ndrag " +
                      std::to_string(a.width / 8) + " 0 20\nrelease\n"));
  const Box bar = shot.BoxOf("Canvas/Gameplay/LevelProgress");
  int bubbleFrames = 0;
  bool barSeen = false;
  // Level 1 from its start past its first gates, the squad run through its first gate's right
  // panel: every
  // frame the bubble stands well over a label, and the first a board lies well under the level
  // bar, are drawn with and without the bubble or the board.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    shot.runtime().RunFrame();
    for (const Seen& bubble : shot.WorldWidgets()) {
      if (bubble.what != "Squad/Bubble") continue;
      for (const Seen& label : shot.Labels()) {
        const Box both = Meet(bubble.box, label.box);
        if (both.Area() < bubble.box.Area() / 4) continue;
        ++bubbleFrames;
        EXPECT_EQ(Hides(shot, *bubble.object, both, LabelWhite), 0)
            << "frame " << frame << ": the squad's bubble " << bubble.box << " covers the label " << label.what << " "
            << label.box;
      }
    }
    if (!barSeen) {
      for (const Seen& board : shot.Boards()) {
        const Box both = Meet(board.box, bar);
        if (both.Area() < bar.Area() / 4) continue;
        barSeen = true;
        EXPECT_EQ(Hides(shot, *board.object, both, [](Rgba) { return true; }), 0)
            << "frame " << frame << ": the board " << board.box << " shows through the level bar " << bar;
        break;
      }
    }
  }
  EXPECT_GT(bubbleFrames, 0) << "the squad's bubble never met a label";
  EXPECT_TRUE(barSeen) << "no board passed under the level bar";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayAtAspect,
                         ::testing::Values(Aspect{"phone_9x16", 540, 960}, Aspect{"phone_9x19_5", 540, 1170},
                                           Aspect{"phone_9x21", 540, 1260}, Aspect{"tablet_3x4", 768, 1024}),
                         [](const auto& shape) { return std::string(shape.param.name); });

TEST_F(ScreenPictures, TheShopPreviewDrawsTheLeaderInTheHatAndColourChosen) {
  Shot shot = Start(540, 960);
  SF_REQUIRE_GL(shot.renderer);
  // The models are still (time scale 0), so only what they wear changes between pictures.
  ASSERT_TRUE(shot.game->Play("wait-state MENU 20\ntap Canvas/MainMenu/Shop\nwait-real 1\ntimescale 0\nframes 2\n"));
  const Box preview = shot.BoxOf("Canvas/Shop/Preview");
  auto count = [&](const sf::gl::Image& image, auto&& match) {
    return sf::test::CountWhere(image, preview.x0, preview.y0, preview.x1, preview.y1, match);
  };
  const sf::gl::Image bare = shot.renderer->Render();
  Keep(bare, "shop_bare");
  EXPECT_GE(shot.renderer->frame()->views().drawnCount(), 2) << "the preview and the hat icons";
  EXPECT_GT(count(bare, SquadBlue), preview.Area() / 40) << "the leader in the squad's blue";
  EXPECT_EQ(count(bare, Gold), 0);

  UIShop* shop = UIManager::Instance()->uiShop.Get();
  ASSERT_NE(shop, nullptr);
  shop->ChangeSkin(true, 3);  // the crown
  ASSERT_TRUE(shot.game->Play("frames 2\n"));
  const sf::gl::Image crowned = shot.renderer->Render();
  Keep(crowned, "shop_crown");
  EXPECT_GT(count(crowned, Gold), preview.Area() / 400) << "the crown on the leader's head";
  int changed = 0;
  for (int y = preview.y0; y < preview.y1; ++y) {
    for (int x = preview.x0; x < preview.x1; ++x) changed += bare.Pixel(x, y) != crowned.Pixel(x, y);
  }
  EXPECT_GT(changed, preview.Area() / 200) << "another hat changes the preview's pixels";
  EXPECT_LT(changed, preview.Area() / 4) << "the hat, not the whole picture";

  shop->ChangeSkinColor(true, 1);  // red
  ASSERT_TRUE(shot.game->Play("frames 2\n"));
  const sf::gl::Image red = shot.renderer->Render();
  Keep(red, "shop_red");
  EXPECT_GT(count(red, Red), preview.Area() / 40) << "the body in the new colour";
  EXPECT_LT(count(red, SquadBlue), count(bare, SquadBlue) / 10);
  EXPECT_GT(count(red, Gold), preview.Area() / 400) << "still wearing the crown";
}

TEST_F(ScreenPictures, TheShopModelsHoldTheirGunsOutOfTheirBodies) {
  // The preview models turn, so they are seen from every side: a gun whose back end stands beside
  // the body floats next to it. Body: a capsule 1 across and 2 high in its own space.
  Shot shot = Start(540, 960);
  ASSERT_TRUE(shot.game->Play("wait-state MENU 20\n"));
  int models = 0;
  for (SkinPreview* model : shot.runtime().scene().All<SkinPreview>(true)) {
    sf::Transform* body = nullptr;
    sf::Transform* gun = nullptr;
    for (sf::Transform* part : model->transform().children()) {
      if (part->object().name() == "Body") body = part;
      if (part->object().name() == "Gun") gun = part;
    }
    ASSERT_TRUE(body && gun) << model->object().name();
    ++models;
    // The middle of the gun's back face, in the body's own space: inside its round middle part.
    const sf::Vec3 back = glm::inverse(body->LocalToWorld()) * gun->LocalToWorld() * sf::Vec4(0, 0, -0.5f, 1);
    EXPECT_LT(glm::length(sf::Vec2(back.x, back.z)), 0.5f)
        << model->object().name() << ": the gun's back end " << back.x << "," << back.z << " lies outside the body";
    EXPECT_LT(std::abs(back.y), 0.5f) << model->object().name();
  }
  EXPECT_EQ(models, 2) << "the hat and the colour previews";
}

TEST_F(ScreenPictures, TheWinScreensNextHatIsARenderOfTheHat) {
  Shot shot = Start(540, 960);
  SF_REQUIRE_GL(shot.renderer);
  ASSERT_TRUE(shot.game->Play("wait-state MENU 20\nwait-real 0.5\n"));
  UIManager::Instance()->UIState(UISTATE::WIN, 0);
  ASSERT_TRUE(shot.game->Play("wait-state WIN 5\nwait 0.5\n"));
  const sf::gl::Image image = shot.renderer->Render();
  Keep(image, "win_reward");
  const Box group = shot.BoxOf("Canvas/Win/SkinGroup");
  EXPECT_GE(shot.renderer->frame()->views().drawnCount(), 1);
  // The cap (hat 1, the first to earn) in red on the stand: the group shows the hat one way only,
  // the render, with no drawn icon beside it.
  EXPECT_GT(sf::test::CountWhere(image, group.x0, group.y0, group.x1, group.y1, Red), group.Area() / 100);
  const sf::SceneObject* icon = shot.runtime().scene().Find("Canvas/Win/SkinGroup/Icon");
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->Get<sf::RenderView>());
  EXPECT_FALSE(icon->Get<sf::Image>()) << "no sprite beside the rendered hat";
}

/// Relative luminance of a colour (0 black, 1 white), as contrast ratios are measured.
double Luminance(Rgba c) {
  auto channel = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

TEST_F(ScreenPictures, TheNextHatCaptionReadsOverTheSquad) {
  for (const Aspect& a : {Aspect{"phone_9x16", 540, 960}, Aspect{"tablet_3x4", 768, 1024}}) {
    SCOPED_TRACE(a.name);
    sf::test::TempFolder profile{"next-hat-caption"};
    Shot shot = Start(a.width, a.height, profile.path());
    SF_REQUIRE_GL(shot.renderer);
    // Level 1 played to its win: the squad stands behind the win screen's next hat.
    ASSERT_TRUE(
        shot.game->Play("wait-state MENU 20\ntap Canvas/MainMenu/Play\nframes 3\ntap Canvas/Gameplay/Tutorial/Close\n"
                        "wait-state WIN 120\nwait 2\n"));
    const sf::gl::Image image = shot.renderer->Render();
    Keep(image, std::string("win_caption_") + a.name);
    const sf::Text* caption = nullptr;
    for (sf::Text* text : shot.runtime().scene().All<sf::Text>()) {
      if (text->text() == "NEXT HAT") caption = text;
    }
    ASSERT_NE(caption, nullptr);
    const sf::Rect r = caption->object().Get<sf::WidgetRect>()->screenRect();
    const Box box{static_cast<int>(r.min.x), a.height - static_cast<int>(r.max.y), static_cast<int>(r.max.x),
                  a.height - static_cast<int>(r.min.y)};
    // Every pixel behind the letters (not of their colour) stands at least 4.5 : 1 from them.
    const sf::Color c = caption->color();
    const Rgba ink{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 255};
    const double inkLight = Luminance(ink) + 0.05;
    int behind = 0, faint = 0;
    for (int y = std::max(0, box.y0); y < std::min(a.height, box.y1); ++y) {
      for (int x = std::max(0, box.x0); x < std::min(a.width, box.x1); ++x) {
        const Rgba p = sf::test::At(image, x, y);
        if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) < 120) continue;  // a letter
        ++behind;
        const double light = Luminance(p) + 0.05;
        faint += std::max(light, inkLight) / std::min(light, inkLight) < 4.5;
      }
    }
    ASSERT_GT(behind, box.Area() / 2);
    EXPECT_LT(faint, behind / 20) << faint << " of " << behind << " pixels behind the caption are too close to it";
  }
}

}  // namespace
}  // namespace squadfire
