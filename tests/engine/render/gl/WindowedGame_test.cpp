// The window loop and the screenshot runner as the executable drives them, on SDL's offscreen
// driver: real-time frames until the game quits, the screen sized from the window, and a PNG of
// the asked-for size written after a headless run.
#include "app/WindowedGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/TempRuntimeOptions.h"

namespace squadfire {
namespace {

/// Quits the game on its `quitAt`-th frame and records each frame's real length.
class QuitAfter : public sf::Component {
 public:
  int quitAt = 5;
  std::vector<float> realDeltas;
  void Frame() override {
    realDeltas.push_back(runtime().clock().realDeltaTime());
    // The size already includes this frame, so with quitAt at 5 the fifth call quits and five
    // deltas are kept. Testing for equality asks to quit once, even if further frames were to run.
    if (static_cast<int>(realDeltas.size()) == quitAt) runtime().Quit();
  }
};

sf::RuntimeOptions Options(const sf::test::TempFolder& dir, bool headless) {
  sf::RuntimeOptions o = sf::test::TempRuntimeOptions(dir);
  o.headless = headless;
  return o;
}

TEST(WindowedGame, TheWindowRunsRealTimeFramesSizedToTheWindowUntilTheGameQuits) {
  // SDL picks its video driver when video starts, so this has to come before RunInWindow. The 1
  // replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  sf::test::TempFolder dir("window");
  sf::Runtime runtime(Options(dir, /*headless=*/false));
  // The scene owns the component and the runtime outlives RunInWindow, so quitter can still be
  // read once the loop has ended.
  auto* quitter = runtime.scene().CreateObject("Quitter").Attach<QuitAfter>();
  CommandLine cl;
  cl.settings["screen.width"] = "180";
  cl.settings["screen.height"] = "320";
  sf::test::LoadAndPinGlDriver();
  const std::optional<int> code = RunInWindow(runtime, cl);
  // An empty result means no window came up and skips the test; a value is the exit code, and that
  // has to be 0.
  if (!code) GTEST_SKIP() << "no GL window could be opened on SDL's offscreen driver";
  EXPECT_EQ(*code, 0);
  ASSERT_EQ(quitter->realDeltas.size(), 5u) << "the loop stops on the frame the game quits";
  for (float d : quitter->realDeltas) EXPECT_GT(d, 0) << "real time, not the headless 1/60 s";
  EXPECT_EQ(runtime.screen().width(), 180);
  EXPECT_EQ(runtime.screen().height(), 320);
  EXPECT_EQ(runtime.input().source(), nullptr) << "the window's input queue goes with the window";
}

TEST(WindowedGame, AScreenshotIsAPngOfTheAskedForSize) {
  sf::test::TempFolder dir("screenshot");
  sf::Runtime runtime(Options(dir, /*headless=*/true));
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  CommandLine cl;
  cl.frames = 3;
  cl.screenshotPath = (dir.path() / "shots" / "end.png").string();
  cl.settings["screen.width"] = "90";
  cl.settings["screen.height"] = "160";
  sf::test::LoadAndPinGlDriver();
  const int code = RunScreenshot(runtime, cl, nullptr);
  // A failing code with no file counts as a machine without GL. A failing code with a file present
  // goes on and fails the check below.
  if (code != 0 && !std::filesystem::exists(cl.screenshotPath)) {
    GTEST_SKIP() << "no off-screen GL context on this machine";
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(runtime.clock().frame(), 3u);
  std::ifstream png(cl.screenshotPath, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each, so
  // width sits at byte 16 and height at byte 20; 24 bytes cover both. A file that is absent or
  // shorter fails the read, which the ASSERT catches before the bytes are used.
  std::vector<unsigned char> head(24);
  png.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_TRUE(png) << "no PNG written";
  EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
  // PNG stores integers with the highest byte first: 0, 0, 0, 160 gives 160.
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 90) << "width in the header";
  EXPECT_EQ(be32(20), 160) << "height in the header";
}

}  // namespace
}  // namespace squadfire
