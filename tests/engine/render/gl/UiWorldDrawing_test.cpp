// Widgets on 3D objects (bars, bubbles, coin texts) land where their anchor projects, and world
// labels (the gates' "+10") are drawn in the world, readable from the camera; a widget that would
// cover a label's letters is left out, with every widget on its object.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "tests/engine/render/gl/UiRenderFixture.h"

namespace sf::test {
namespace {

class UiWorldDrawing : public UiRenderFixture {
 protected:
  void SetUp() override {
    UiRenderFixture::SetUp();
    if (IsSkipped()) return;
    SceneObject& eye = scene().CreateObject("Camera");
    eye.SetTag(Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 2, -10});
    camera_ = eye.Attach<Camera>();
  }
  /// A bar like the leader's: a plain object at `at` holding a filled image of `size` units.
  Image* Bar(Vec3 at, Vec2 size, const Color& color) {
    SceneObject& holder = scene().CreateObject("HPBar");
    holder.transform().SetPosition(at);
    SceneObject& fill = scene().CreateObject("Fill", &holder.transform());
    fill.Attach<WidgetRect>()->SetSize(size);
    auto* image = fill.Attach<Image>();
    image->SetColor(color);
    image->SetFillDirection(FillDirection::LeftToRight);
    return image;
  }
  void DrawFromCamera() { Draw(camera_->ViewProjectionMatrix()); }
  Camera* camera_ = nullptr;
};

TEST_F(UiWorldDrawing, ABarOnA3DObjectIsDrawnWhereItsObjectProjects) {
  struct Case {
    Vec3 at;
  };
  const Case cases[] = {{{0, 2, 0}}, {{3, 4, 5}}, {{-2, 0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    Image* bar = Bar(c.at, {120, 16}, {1, 0, 0, 1});
    DrawFromCamera();
    const Vec3 screen = camera_->ToScreen(c.at);
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    ExpectColour(At(x, y), 255, 0, 0);
    // 120 × 16 canvas units: 60 × 8 pixels on this screen, whatever the distance.
    EXPECT_TRUE(At(x + 27, y).lit());
    EXPECT_FALSE(At(x + 33, y).lit());
    EXPECT_FALSE(At(x, y + 7).lit());
    EXPECT_NEAR(CountLitEverywhere(), 60 * 8, 40);
    bar->object().transform().parent()->object().SetShown(false);
  }
}

TEST_F(UiWorldDrawing, ABarFollowsItsFillAmountAndIgnoresItsObjectsTurn) {
  Image* bar = Bar({0, 2, 0}, {120, 16}, {0, 1, 0, 1});
  bar->SetFill(0.25f);
  bar->transform().parent()->SetLocalEulerDegrees({0, 90, 0});  // the leader turned toward an enemy
  DrawFromCamera();
  const Vec3 screen = camera_->ToScreen({0, 2, 0});
  const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
  EXPECT_TRUE(At(x - 25, y).lit());
  EXPECT_FALSE(At(x - 10, y).lit());
  EXPECT_NEAR(CountLitEverywhere(), 15 * 8, 20);
}

TEST_F(UiWorldDrawing, TheAnchorsScaleScalesItsWidgetsDownToNothing) {
  struct Case {
    float scale;
    int width;  // pixels of a 200-unit bar
  };
  const Case cases[] = {{1, 100}, {0.5f, 50}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Image* bar = Bar({0, 2, 0}, {200, 20}, {1, 1, 0, 1});
    // The reward coin text shrinks away with its object.
    bar->transform().parent()->SetLocalScale(Vec3(c.scale));
    DrawFromCamera();
    const Vec3 screen = camera_->ToScreen({0, 2, 0});
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += At(x, static_cast<int>(screen.y)).lit() ? 1 : 0;
    EXPECT_NEAR(lit, c.width, 2);
    bar->transform().parent()->object().SetShown(false);
  }
}

TEST_F(UiWorldDrawing, AWidgetBehindTheCameraIsNotDrawn) {
  Bar({0, 2, -20}, {120, 16}, {1, 0, 0, 1});
  DrawFromCamera();
  EXPECT_EQ(CountLitEverywhere(), 0);
}

TEST_F(UiWorldDrawing, TheNearerWidgetIsDrawnOverTheFartherOne) {
  Bar({0, 2, 0}, {200, 40}, {1, 0, 0, 1});      // near
  Bar({0, 2.2f, 30}, {200, 40}, {0, 0, 1, 1});  // far, almost behind it on the screen
  DrawFromCamera();
  const Vec3 near = camera_->ToScreen({0, 2, 0});
  ExpectColour(At(static_cast<int>(near.x), static_cast<int>(near.y)), 255, 0, 0);
}

TEST_F(UiWorldDrawing, TheSquadsCountBubbleShowsItsIconAndNumber) {
  SceneObject& bubble = scene().CreateObject("Bubble");
  bubble.transform().SetPosition({0, 1.5f, 0.3f});
  SceneObject& icon = scene().CreateObject("Icon", &bubble.transform());
  icon.Attach<WidgetRect>()->SetSize({90, 90});
  icon.Attach<Image>()->SetColor({0.23f, 0.56f, 0.9f, 1});
  SceneObject& count = scene().CreateObject("Count", &bubble.transform());
  count.Attach<WidgetRect>()->SetSize({90, 90});
  count.Attach<Text>()->SetText("12");
  count.Get<Text>()->SetFontSize(48);
  DrawFromCamera();
  const Vec3 screen = camera_->ToScreen({0, 1.5f, 0.3f});
  int white = 0, blue = 0;
  for (int y = static_cast<int>(screen.y) - 22; y < static_cast<int>(screen.y) + 22; ++y) {
    for (int x = static_cast<int>(screen.x) - 22; x < static_cast<int>(screen.x) + 22; ++x) {
      Pixel p = At(x, y);
      white += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
      blue += p.b > 200 && p.r < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(white, 20);  // the digits over the icon
  EXPECT_GT(blue, 500);  // the icon round them
}

TEST_F(UiWorldDrawing, ABubbleOverALabelsLettersGivesWayWithItsNumber) {
  SceneObject& bubble = scene().CreateObject("Bubble");
  bubble.transform().SetPosition({0, 1.5f, 0.3f});
  SceneObject& icon = scene().CreateObject("Icon", &bubble.transform());
  icon.Attach<WidgetRect>()->SetSize({90, 90});
  icon.Attach<Image>()->SetColor({0, 0, 1, 1});
  SceneObject& count = scene().CreateObject("Count", &bubble.transform());
  count.Attach<WidgetRect>()->SetSize({90, 90});
  count.Attach<Text>()->SetText("7");
  count.Get<Text>()->SetFontSize(48);
  SceneObject& panel = scene().CreateObject("Label");
  auto* label = panel.Attach<WorldText>();
  label->text = "+2";
  label->color = {1, 0, 0, 1};
  const Vec3 at = camera_->ToScreen({0, 1.5f, 0.3f});
  const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
  struct Case {
    Vec3 label;  // where the label stands (the bubble's anchor is 10.3 units from the camera)
    bool drawn;  // whether the bubble is drawn
  };
  const Case cases[] = {{{0, 1.5f, 4}, false},   // farther, right behind the bubble
                        {{0, 1.55f, 0}, false},  // nearer, over it
                        {{4, 1.5f, 4}, true},    // beside it
                        {{0, 6, 4}, true}};      // above it
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label.x << "," << c.label.y << "," << c.label.z);
    panel.transform().SetPosition(c.label);
    DrawFromCamera();
    int blue = 0, white = 0;
    for (int y = cy - 22; y < cy + 22; ++y) {
      for (int x = cx - 22; x < cx + 22; ++x) {
        const Pixel p = At(x, y);
        blue += p.b > 200 && p.r < 80 && p.g < 80 ? 1 : 0;
        white += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
      }
    }
    EXPECT_EQ(blue > 500, c.drawn) << blue << " blue pixels";
    EXPECT_EQ(white > 20, c.drawn) << "the number goes with its icon: " << white << " white pixels";
  }
}

TEST_F(UiWorldDrawing, AGateLabelIsDrawnOnItsObjectAndReadsLeftToRight) {
  SceneObject& panel = scene().CreateObject("Label");
  panel.transform().SetPosition({0, 2, 0});
  auto* label = panel.Attach<WorldText>();
  label->text = "+10";
  label->size = 1.1f;
  DrawFromCamera();
  const Vec3 centre = camera_->ToScreen({0, 2, 0});
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  // Ink round the label's origin, none far from it.
  EXPECT_GT(CountLit(cx - 120, cy - 60, cx + 120, cy + 60), 200);
  EXPECT_EQ(CountLitEverywhere(), CountLit(cx - 120, cy - 60, cx + 120, cy + 60));
  // "+" comes first: the plus sign's crossbar is on the left, the digits' bulk on the right.
  const int left = CountLit(cx - 120, cy - 60, cx - 30, cy + 60);
  const int right = CountLit(cx, cy - 60, cx + 120, cy + 60);
  EXPECT_GT(right, left);

  // Turned to face away from the camera, a label that faces the camera stays readable.
  panel.transform().SetEulerDegrees({0, 180, 0});
  label->faceCamera = true;
  DrawFromCamera();
  EXPECT_GT(CountLit(cx, cy - 60, cx + 120, cy + 60), CountLit(cx - 120, cy - 60, cx - 30, cy + 60));
  // Left-aligned, the whole label lies right of its origin.
  label->alignment = WorldText::Alignment::Left;
  DrawFromCamera();
  EXPECT_EQ(CountLit(0, 0, cx - 2, kHeight), 0);
  EXPECT_GT(CountLit(cx, 0, kWidth, kHeight), 200);
}

TEST_F(UiWorldDrawing, ALabelBehindWhatTheSceneDrewIsHiddenAndWidgetsAreNot) {
  // As if the scene had drawn a wall about 29 units in front of the camera over the whole picture
  // (window depth 0.99 with this camera's 0.3 to 1000 range).
  const float wall = 0.99f;
  struct Case {
    float z;  // of the label; the camera stands at z = -10
    bool seen;
  };
  const Case cases[] = {{0, true}, {50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    SceneObject& panel = scene().CreateObject("Label");
    panel.transform().SetPosition({0, 2, c.z});
    auto* label = panel.Attach<WorldText>();
    label->text = "x2";
    label->size = c.z > 0 ? 6.0f : 1.1f;
    Draw(camera_->ViewProjectionMatrix(), wall);
    EXPECT_EQ(CountLitEverywhere() > 100, c.seen);
    panel.SetShown(false);
  }
  // A bar is a marker over the action: never hidden by the scene.
  Bar({0, 2, 50}, {120, 16}, {1, 0, 0, 1});
  Draw(camera_->ViewProjectionMatrix(), wall);
  EXPECT_NEAR(CountLitEverywhere(), 60 * 8, 40);
}

}  // namespace
}  // namespace sf::test
