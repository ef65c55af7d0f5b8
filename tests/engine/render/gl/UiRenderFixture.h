// The fixture of the interface drawing tests: a headless runtime on a 540×960 screen whose asset
// root is a temporary folder holding a copy of the shipped font (unless a test leaves it out) and a
// coin sprite, one root canvas, a UiRenderer over an offscreen framebuffer of the screen's size,
// and the drawn picture read back after each Draw. Pixels are addressed from the bottom-left.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"
#include "tests/engine/render/gl/GlTestContext.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
  /// Whether anything brighter than the black clear colour is here.
  bool lit() const { return r + g + b > 24; }
};

class UiRenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  /// Screen pixels per canvas unit on this screen (540 / 1080).
  static constexpr float kScale = 0.5f;

  /// Leaves the font out of the asset folder (call in the constructor of a derived fixture).
  void LeaveFontOut() { withFont_ = false; }
  /// Reads the shipped assets instead of a temporary folder (call in the constructor).
  void UseShippedAssets() { shipped_ = true; }

  void SetUp() override {
    GlTestContext& gl = GlTestContext::Shared();
    if (!gl.ok()) GTEST_SKIP() << "no offscreen GL context can be made here: " << gl.why();
    gl.MakeCurrent();
    folder_ = std::make_unique<TempFolder>("ui-drawing");
    const TempFolder& dir = *folder_;
    std::filesystem::create_directories(dir / "assets" / "Fonts");
    std::filesystem::create_directories(dir / "assets" / "Sprites");
    if (withFont_) {
      std::filesystem::copy_file(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets/Fonts/DejaVuSans-Bold.ttf",
                                 dir / "assets/Fonts/DejaVuSans-Bold.ttf");
    }
    dir.Write("assets/Sprites/Coin.sprite", R"({"color": "#ffc93c"})");
    log_ = std::make_unique<LogRecorder>();
    RuntimeOptions options = TempRuntimeOptions(dir);
    if (shipped_) options.assetRoot = std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets";
    options.settings["screen.width"] = std::to_string(kWidth);
    options.settings["screen.height"] = std::to_string(kHeight);
    options.settings["ads.viewer"] = "never";
    options.settings["ads.latency"] = "0.1";
    runtime_ = std::make_unique<Runtime>(options);
    framebuffer_ = std::make_unique<TestFramebuffer>(kWidth, kHeight, /*depth=*/true);
    ASSERT_TRUE(framebuffer_->complete());
    renderer_ = std::make_unique<gl::UiRenderer>(*runtime_);
    ASSERT_TRUE(renderer_->Init());
    canvasObject_ = &runtime_->scene().CreateObject("Canvas");
    canvas_ = canvasObject_->Attach<Canvas>();
  }

  void TearDown() override {
    renderer_.reset();
    framebuffer_.reset();
    runtime_.reset();
    log_.reset();
    folder_.reset();
  }

  Runtime& runtime() { return *runtime_; }
  /// Writes a file under the asset folder (`relative` with its extension).
  void WriteAsset(const std::string& relative, const std::string& contents) {
    folder_->Write("assets/" + relative, contents);
  }
  /// Where `relative` (with its extension) lives in the asset folder; its folder is made.
  std::filesystem::path AssetFilePath(const std::string& relative) {
    const std::filesystem::path file = *folder_ / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    return file;
  }
  /// The bytes of the shipped font.
  static std::string ShippedFontBytes() {
    std::ifstream in(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets/Fonts/DejaVuSans-Bold.ttf",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Scene& scene() { return runtime_->scene(); }
  gl::UiRenderer& renderer() { return *renderer_; }

  /// A widget under `parent` (the canvas by default) centred at `centre` (canvas units from the
  /// parent's lower-left corner) with `size`.
  SceneObject& Widget(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    SceneObject& o = scene().CreateObject(name, parent ? parent : &canvasObject_->transform());
    auto* rt = o.Attach<WidgetRect>();
    rt->SetAnchors(Vec2(0), Vec2(0));
    rt->SetSize(size);
    rt->SetOffset(centre);
    return o;
  }
  Image* ColourImage(const std::string& name, Vec2 centre, Vec2 size, const Color& color, Transform* parent = nullptr) {
    auto* image = Widget(name, centre, size, parent).Attach<Image>();
    image->SetColor(color);
    return image;
  }
  Text* Label(const std::string& name, Vec2 centre, Vec2 size, const std::string& text, float fontSize = 60) {
    auto* label = Widget(name, centre, size).Attach<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
  }

  /// Clears the framebuffer (its depth to `depth`, as if the scene had drawn a wall there), draws
  /// the interface and reads the picture back.
  void Draw(const Mat4& viewProjection = Mat4(1), float depth = 1) {
    framebuffer_->Clear(depth);
    renderer_->Draw(kWidth, kHeight, viewProjection);
    pixels_.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // For looking at a failing picture: SQUADFIRE_UI_DUMP=folder keeps each test's last one.
    if (const char* folder = std::getenv("SQUADFIRE_UI_DUMP")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::string file =
          std::string(folder) + "/" + info->test_suite_name() + "." + info->name() + dumpTag_ + ".png";
      stbi_flip_vertically_on_write(1);
      stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels_.data(), kWidth * 4);
    }
  }
  /// The pixel at (x, y), bottom-left origin; black outside the picture.
  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || pixels_.empty()) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  /// The pixel under canvas point `p`.
  Pixel AtCanvas(Vec2 p) const { return At(static_cast<int>(p.x * kScale), static_cast<int>(p.y * kScale)); }
  /// Lit pixels with x in [x0, x1) and y in [y0, y1).
  int CountLit(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y).lit() ? 1 : 0;
    }
    return n;
  }
  /// Lit pixels in the whole picture.
  int CountLitEverywhere() const { return CountLit(0, 0, kWidth, kHeight); }
  /// Warning and error lines logged since SetUp.
  std::vector<std::string> problems() const { return log_->Problems(); }

  SceneObject* canvasObject_ = nullptr;
  /// Added to the name of the dumped picture, to keep several of one test.
  std::string dumpTag_;
  Canvas* canvas_ = nullptr;

 private:
  bool withFont_ = true;
  bool shipped_ = false;
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<LogRecorder> log_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<TestFramebuffer> framebuffer_;
  std::unique_ptr<gl::UiRenderer> renderer_;
  std::vector<unsigned char> pixels_;
};

/// Expects `p` to be `expected` within a step of rounding on each channel.
inline void ExpectColour(const Pixel& p, int r, int g, int b) {
  EXPECT_NEAR(p.r, r, 2);
  EXPECT_NEAR(p.g, g, 2);
  EXPECT_NEAR(p.b, b, 2);
}

}  // namespace sf::test
