// GlProgram: compiles and links one shader program and caches the uniform locations the
// renderer sets. Include only from .cpp files of the GL renderer (it pulls in the GL header).
#pragma once

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlShaderSources.h"

namespace engine::gl {

struct Uniforms {
  GLint model = -1, viewProjection = -1, color = -1, emission = -1, emissionOn = -1;
  GLint selected = -1, lightDirection = -1, lightColor = -1, ambient = -1, texture = -1;
  GLint topColor = -1, bottomColor = -1, screenSize = -1, uvRect = -1, cameraPosition = -1;
  GLint ambientGround = -1, textured = -1, normalMatrix = -1;
};

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Throws std::runtime_error with the compiler's log on failure.
  void Build(const ShaderSource& source, bool gles);
  GLuint id() const { return id_; }
  const Uniforms& uniforms() const { return uniforms_; }

 private:
  GLuint id_ = 0;
  Uniforms uniforms_;
};

}  // namespace engine::gl
