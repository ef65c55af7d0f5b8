// Shader compilation with the driver's log turned into engine log lines.
#include "engine/render/gl/GlProgram.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace sf::gl {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::vector<char> text(static_cast<size_t>(length));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return std::string(text.data());
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::vector<char> text(static_cast<size_t>(length));
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return std::string(text.data());
}

/// The shaders are written in GLSL 3.30 core. GL ES 3.0 (WebGL2) compiles the same text as GLSL
/// ES 3.00 under its own version line, with the default precision that fragment shaders must
/// declare; the desktop takes the text as it is.
std::string ForThisGl(std::string_view source) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kDesktopVersion = "#version 330 core";
  if (source.starts_with(kDesktopVersion)) {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;" +
           std::string(source.substr(kDesktopVersion.size()));
  }
#endif
  return std::string(source);
}

/// A program handed to the driver, its stages kept until their logs have been read.
struct StartedProgram {
  GLuint vertex = 0;
  GLuint fragment = 0;
  GLuint program = 0;
};

/// Programs started and not yet built, by their two sources.
std::map<std::pair<const char*, const char*>, StartedProgram>& Started() {
  static std::map<std::pair<const char*, const char*>, StartedProgram> started;
  return started;
}

GLuint SubmitStage(GLenum stage, const char* text) {
  const std::string source = ForThisGl(text);
  const char* sourceText = source.c_str();
  GLuint shader = glCreateShader(stage);
  if (shader == 0) return 0;
  glShaderSource(shader, 1, &sourceText, nullptr);
  glCompileShader(shader);
  return shader;
}

/// Compiles and links without asking the driver anything; a part that could not be created is 0.
StartedProgram Submit(const char* vertexSource, const char* fragmentSource) {
  StartedProgram started;
  started.vertex = SubmitStage(GL_VERTEX_SHADER, vertexSource);
  started.fragment = SubmitStage(GL_FRAGMENT_SHADER, fragmentSource);
  if (started.vertex == 0 || started.fragment == 0) return started;
  started.program = glCreateProgram();
  if (started.program == 0) return started;
  glAttachShader(started.program, started.vertex);
  glAttachShader(started.program, started.fragment);
  glLinkProgram(started.program);
  return started;
}

/// Whether `shader` compiled; logs why not under the program's `name`.
bool Compiled(std::string_view name, GLenum stage, GLuint shader) {
  const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  if (shader == 0) {
    Log::Error("GL: could not create the " + std::string(what) + " shader of program '" + std::string(name) + "'");
    return false;
  }
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  Log::Error("GL: the " + std::string(what) + " shader of program '" + std::string(name) +
             "' does not compile: " + ShaderLog(shader));
  return false;
}

/// The linked program of `started`, or 0 with the reason logged; the stages are deleted either way.
GLuint Finish(std::string_view name, const StartedProgram& started) {
  GLuint program = 0;
  if (Compiled(name, GL_VERTEX_SHADER, started.vertex) && Compiled(name, GL_FRAGMENT_SHADER, started.fragment)) {
    if (started.program == 0) {
      Log::Error("GL: could not create program '" + std::string(name) + "'");
    } else {
      GLint ok = GL_FALSE;
      glGetProgramiv(started.program, GL_LINK_STATUS, &ok);
      if (ok == GL_TRUE) {
        program = started.program;
      } else {
        Log::Error("GL: program '" + std::string(name) + "' does not link: " + ProgramLog(started.program));
      }
    }
  }
  // The program keeps what it needs once linked; the stages can go either way.
  if (started.program != 0) {
    if (started.vertex != 0) glDetachShader(started.program, started.vertex);
    if (started.fragment != 0) glDetachShader(started.program, started.fragment);
    if (program == 0) glDeleteProgram(started.program);
  }
  if (started.vertex != 0) glDeleteShader(started.vertex);
  if (started.fragment != 0) glDeleteShader(started.fragment);
  return program;
}

}  // namespace

GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  if (vertexSource == nullptr || fragmentSource == nullptr) {
    Log::Error("GL: program '" + std::string(name) + "' is missing a shader source");
    return 0;
  }
  StartedProgram started;
  if (auto found = Started().find({vertexSource, fragmentSource}); found != Started().end()) {
    started = found->second;
    Started().erase(found);
  } else {
    started = Submit(vertexSource, fragmentSource);
  }
  return Finish(name, started);
}

void StartProgram(const char* vertexSource, const char* fragmentSource) {
  if (vertexSource == nullptr || fragmentSource == nullptr) return;
  if (Started().count({vertexSource, fragmentSource}) != 0) return;
  Started()[{vertexSource, fragmentSource}] = Submit(vertexSource, fragmentSource);
}

GLint UniformLocation(GLuint program, const char* uniformName) {
  if (program == 0 || uniformName == nullptr) return -1;
  return glGetUniformLocation(program, uniformName);
}

}  // namespace sf::gl
