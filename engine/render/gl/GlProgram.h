// Shader programs: compiling and linking GLSL sources into a program object, with the compile and
// link logs written to the engine log under a readable name. A program may be started ahead
// (StartProgram) and built later: asking the driver whether a shader compiled waits for it to
// have compiled, which a browser's GPU process does while the page's boot goes on. Needs a
// current GL context (the same one throughout); main thread only.
#pragma once

#include <string_view>

#include "engine/render/gl/Gl.h"

namespace sf::gl {

/// Compiles and links a vertex + fragment program; logs errors under `name` and returns 0 on failure.
/// A program started with the same two sources is taken as it is, without compiling again.
GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

/// Hands a vertex + fragment program to the driver to compile and link, and returns without
/// asking how it went: the BuildProgram of the same two sources (the same pointers) asks, and logs
/// what failed. Starting the same sources twice starts them once.
void StartProgram(const char* vertexSource, const char* fragmentSource);

/// The location of a uniform, or -1 (silently: drivers drop unused uniforms).
GLint UniformLocation(GLuint program, const char* uniformName);

}  // namespace sf::gl
