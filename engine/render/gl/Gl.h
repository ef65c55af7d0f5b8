// The one place the engine includes OpenGL: every GL source file includes this header rather than
// the loader or system GL headers, so the loader comes first and the GL flavour (3.3 core through
// GLEW) is decided once. Calls into GL need a current context on the calling thread (main thread).
#pragma once

#include <GL/glew.h>
