// Shader compilation with the driver's log turned into engine log lines.
#include "engine/render/gl/GlProgram.h"

#include <string>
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

GLuint CompileStage(std::string_view name, GLenum stage, const char* text) {
  const std::string source = ForThisGl(text);
  const char* sourceText = source.c_str();
  GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    Log::Error("GL: could not create a shader for program '" + std::string(name) + "'");
    return 0;
  }
  glShaderSource(shader, 1, &sourceText, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    Log::Error("GL: the " + std::string(what) + " shader of program '" + std::string(name) +
               "' does not compile: " + ShaderLog(shader));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  if (vertexSource == nullptr || fragmentSource == nullptr) {
    Log::Error("GL: program '" + std::string(name) + "' is missing a shader source");
    return 0;
  }
  GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
  if (vertex == 0) return 0;
  GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs once linked; the stages can go either way.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("GL: program '" + std::string(name) + "' does not link: " + ProgramLog(program));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GLint UniformLocation(GLuint program, const char* uniformName) {
  if (program == 0 || uniformName == nullptr) return -1;
  return glGetUniformLocation(program, uniformName);
}

}  // namespace sf::gl
