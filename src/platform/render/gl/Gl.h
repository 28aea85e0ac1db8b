// The OpenGL header of the renderer: libepoxy's loader on the desktop, the GLES 3 header (WebGL 2)
// in the browser. Include only from .cpp files of the GL renderer.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
