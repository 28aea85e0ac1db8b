/*
 * Turns a pair of shader bodies into a linked GL program and looks up its uniform locations once,
 * so that drawing needs no lookups by name. Build compiles the vertex stage, then the fragment
 * stage, links them, and fills the uniform table from the result. Failures in either step throw
 * with the driver's log. A GL context must be current for Build and for the destructor.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace engine::gl {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

GLuint Compile(GLenum stage, const ShaderSource& source, const char* body, bool gles) {
  // The header comes first because GLSL wants #version ahead of other code; the defines follow so
  // that they can switch parts of the body.
  const char* parts[] = {gles ? kEsHeader : kDesktopHeader, source.defines, body};
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader '") + source.name + "' (" +
                             (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(const ShaderSource& source, bool gles) {
  GLuint vs = Compile(GL_VERTEX_SHADER, source, source.vertex, gles);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, source, source.fragment, gles);
  } catch (...) {
    // The vertex shader has no owner object, so it is deleted by hand before the error travels on.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL keeps an attached shader alive until its program is deleted, so both can be released here
  // whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  // On a failed link id_ is already set, so the destructor still deletes the program.
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader '") + source.name + "' does not link: " + log);
  }
  // A name the linked program does not use gives -1, which callers may test to skip work and which
  // glUniform calls ignore.
  auto at = [&](const char* name) { return glGetUniformLocation(id_, name); };
  Uniforms& u = uniforms_;
  u.model = at("uModel");
  u.viewProjection = at("uViewProjection");
  u.color = at("uColor");
  u.emission = at("uEmission");
  u.emissionOn = at("uEmissionOn");
  u.selected = at("uSelected");
  u.lightDirection = at("uLightDirection");
  u.lightColor = at("uLightColor");
  u.ambient = at("uAmbient");
  u.ambientGround = at("uAmbientGround");
  u.textured = at("uTextured");
  u.normalMatrix = at("uNormalMatrix");
  u.texture = at("uTexture");
  u.topColor = at("uTopColor");
  u.bottomColor = at("uBottomColor");
  u.screenSize = at("uScreenSize");
  u.uvRect = at("uUvRect");
  u.cameraPosition = at("uCameraPosition");
}

}  // namespace engine::gl
