// The one place the engine includes OpenGL: every GL source file includes this header rather than
// the loader or system GL headers, so the loader comes first and the GL flavour is decided once:
// OpenGL 3.3 core through GLEW on the desktop, OpenGL ES 3.0 (WebGL2) on the web build, where the
// browser provides every function and there is nothing to load. Calls into GL need a current
// context on the calling thread (main thread).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

/// GL ES names the depth clear after its float argument.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
#else
#include <GL/glew.h>
#endif
