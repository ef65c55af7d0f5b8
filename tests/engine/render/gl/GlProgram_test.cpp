// Building shader programs: a sound pair links, and a broken one is a log line naming the program
// and the stage, and program 0, never a crash.
#include "engine/render/gl/GlProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "tests/engine/render/gl/RenderGlSupport.h"

namespace sf::gl {
namespace {

// Feeds shader sources to BuildProgram and judges the result by the returned program name and by
// the Error lines it logs. The fixture opens a hidden 16×16 window for its GL context and
// registers a log sink that copies Error lines into `errors`. Both tests check `window` before
// making any GL call, because Open can come back null where no context is available.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

class GlProgramTest : public ::testing::Test {
 protected:
  GlProgramTest() {
    // SDL picks its video driver when video starts, so the variable has to be set before Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 16;
    options.height = 16;
    options.visible = false;
    window = SdlWindow::Open(options);
    test::PinGlDriver();
    // The callback holds `this`, so the sink must not outlive the fixture; the destructor removes
    // it while `errors` still exists. `line` is only a view, hence the copy into a string.
    sink = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~GlProgramTest() override { Log::RemoveSink(sink); }

  std::unique_ptr<SdlWindow> window;
  std::vector<std::string> errors;
  int sink = 0;
};

TEST_F(GlProgramTest, ASoundPairLinksWithoutAWord) {
  if (!window) GTEST_SKIP() << "no off-screen GL context on this machine";
  const GLuint program = BuildProgram("plain", kVertex, kFragment);
  EXPECT_NE(program, 0u);
  EXPECT_TRUE(errors.empty());
  glDeleteProgram(program);
}

struct BrokenCase {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* expectedWords;
};

TEST_F(GlProgramTest, ABrokenProgramIsALogLineNamingItAndProgramZero) {
  if (!window) GTEST_SKIP() << "no off-screen GL context on this machine";
  const BrokenCase cases[] = {
      {"bad vertex", "#version 330 core\nvoid main() { gl_Position = nonsense; }\n", kFragment, "vertex shader"},
      {"bad fragment", kVertex, "#version 330 core\nout vec4 c;\nvoid main() { c = 1.0 +; }\n", "fragment shader"},
      {"no fragment", kVertex, nullptr, "missing a shader source"},
      // Each stage compiles alone; together there is no main to run.
      {"unlinked", kVertex, "#version 330 core\nout vec4 c;\nvoid paint() { c = vec4(1.0); }\n", "does not link"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    EXPECT_EQ(BuildProgram(c.name, c.vertex, c.fragment), 0u);
    // One failure must log exactly one line, counted from the clear above. This is an ASSERT
    // because errors[0] below would be out of bounds on an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("'") + c.name + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expectedWords), std::string::npos) << errors[0];
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "failures leave GL's error flag clean";
}

// A boot may start its programs a turn ahead: starting says nothing, and each program is judged,
// and its failure named, when it is built.
TEST_F(GlProgramTest, AStartedProgramIsJudgedWhenItIsBuilt) {
  if (!window) GTEST_SKIP() << "no off-screen GL context on this machine";
  const char* broken = "#version 330 core\nout vec4 c;\nvoid main() { c = 1.0 +; }\n";
  StartProgram(kVertex, kFragment);
  StartProgram(kVertex, kFragment);
  StartProgram(kVertex, broken);
  EXPECT_TRUE(errors.empty()) << errors.front();

  const GLuint started = BuildProgram("started", kVertex, kFragment);
  EXPECT_NE(started, 0u);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(BuildProgram("started broken", kVertex, broken), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'started broken'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("fragment shader"), std::string::npos) << errors[0];
  // A start is taken once: the next build of the same sources is a program of its own.
  const GLuint again = BuildProgram("again", kVertex, kFragment);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, started);
  glDeleteProgram(started);
  glDeleteProgram(again);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace sf::gl
