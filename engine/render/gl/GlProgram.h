// Shader programs: compiling and linking GLSL sources into a program object, with the compile and
// link logs written to the engine log under a readable name. Needs a current GL context; main
// thread only.
#pragma once

#include <string_view>

#include "engine/render/gl/Gl.h"

namespace sf::gl {

/// Compiles and links a vertex + fragment program; logs errors under `name` and returns 0 on failure.
GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

/// The location of a uniform, or -1 (silently: drivers drop unused uniforms).
GLint UniformLocation(GLuint program, const char* uniformName);

}  // namespace sf::gl
