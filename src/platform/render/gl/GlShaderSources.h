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

// Indexed by ShaderKind, then the variants of Lit and Tile for meshes lit per face.
inline constexpr int kFaceLitSource = 6, kFaceTileSource = 7, kSourceCount = 8;
const ShaderSource& GetShaderSource(int kind);

}  // namespace engine::gl
