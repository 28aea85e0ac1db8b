// The peer of the game's window figures: a process that opens the same window with the same
// OpenGL context as the game (SDL, 540x960, 3.3 core, double buffered, 24-bit depth), clears and
// presents N frames, and exits. Its start-up time and memory are the floor under the game's; it
// tells of its first frame as the game does.
//
//   veltrane_bare_gl [frames] [quad]     (SDL_VIDEODRIVER=offscreen renders without a display)
//
// With "quad" each frame also draws one textured, blended quad through a minimal shader: the
// context plus what the driver sets up to draw anything at all (on Mesa's software rasteriser, its
// shader compiler), still without any of the game.
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// As the game does (src/app/FirstFrameSignal.cpp): one byte to VELTRANE_FIRST_FRAME_FD.
void SignalFirstFrame() {
  static bool done = false;
  const char* fd = std::getenv("VELTRANE_FIRST_FRAME_FD");
  if (done || !fd) return;
  done = true;
  const char byte = '1';
  if (write(std::atoi(fd), &byte, 1) != 1) std::perror("first frame signal");
  close(std::atoi(fd));
}
}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(
      "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context || epoxy_gl_version() < 33) {
    std::fprintf(stderr, "no OpenGL 3.3 core context: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GL_SetSwapInterval(0);
  const bool quad = argc > 2 && std::string(argv[2]) == "quad";
  GLuint program = 0, vao = 0, texture = 0;
  if (quad) {
    const char* vs =
        "#version 330 core\n"
        "const vec2 p[4] = vec2[](vec2(-.5,-.5), vec2(.5,-.5), vec2(-.5,.5), vec2(.5,.5));\n"
        "out vec2 uv;\n"
        "void main() { uv = p[gl_VertexID] + .5; gl_Position = vec4(p[gl_VertexID], 0., 1.); }\n";
    const char* fs =
        "#version 330 core\n"
        "uniform sampler2D tex; in vec2 uv; out vec4 color;\n"
        "void main() { color = texture(tex, uv) * vec4(1., .8, .6, .9); }\n";
    const GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glGenVertexArrays(1, &vao);
    const unsigned char pixels[16] = {255, 255, 255, 255, 0,   0,   0,   255,
                                      0,   0,   0,   255, 255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.12f, 0.2f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (quad) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    SDL_GL_SwapWindow(window);
    SignalFirstFrame();
  }
  glFinish();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
