// GlShaderSources: the renderer's shaders, in the subset GLSL 3.30 and GLSL ES 3.00 share (the
// program builder prepends the version line).
#pragma once

namespace engine::gl {

struct ShaderSource {
  const char* name;
  const char* defines;  // lines placed after the version line
  const char* vertex;
  const char* fragment;
};

// Indexed by ShaderKind.
const ShaderSource& GetShaderSource(int kind);

}  // namespace engine::gl
