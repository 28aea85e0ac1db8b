#include "platform/render/gl/GlShaderSources.h"

#include "platform/render/gl/RenderQueue.h"

namespace engine::gl {
namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uUvRect;
out vec3 vWorld;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  gl_Position = uViewProjection * world;
}
)";

// Flat shading: the face normal comes from the screen-space slope of the world position, so
// every mesh looks faceted whatever normals it carries; it is turned to face the eye. Untextured
// materials skip the texture fetch (uTextured 0), which on a software rasteriser is much of a
// pixel's cost.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uEmissionOn;
uniform float uSelected;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, -normalize(uLightDirection)), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
  vec4 base = uColor;
  if (uTextured > 0.5) base *= texture(uTexture, vUv);
  vec3 rgb = base.rgb * (ambient + uLightColor * diffuse);
#ifdef TILE
  rgb *= clamp(uSelected, 0.0, 1.0);
#endif
  rgb += uEmission.rgb * uEmissionOn;
  fragColor = vec4(rgb, base.a);
}
)";

// Meshes whose stored normals are their faces' own (every triangle's corners carry its face's
// normal, as built meshes and boxes do) are lit per corner: the same flat look as the per-pixel
// path, for a fraction of a pixel's work.
constexpr const char* kFaceLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
out vec3 vLight;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  float diffuse = max(dot(n, -normalize(uLightDirection)), 0.0);
  vLight = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5) + uLightColor * diffuse;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFaceLitFragment = R"(
in vec3 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uEmissionOn;
uniform float uSelected;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uTextured > 0.5) base *= texture(uTexture, vUv);
  vec3 rgb = base.rgb * vLight;
#ifdef TILE
  rgb *= clamp(uSelected, 0.0, 1.0);
#endif
  rgb += uEmission.rgb * uEmissionOn;
  fragColor = vec4(rgb, base.a);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 fragColor;
void main() {
  fragColor = uColor;
  if (uTextured > 0.5) fragColor *= texture(uTexture, vUv);
}
)";

// One triangle that covers the screen, made from the vertex index (no buffer needed).
constexpr const char* kGradientVertex = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kGradientFragment = R"(
in float vHeight;
uniform vec4 uBottomColor;
uniform vec4 uTopColor;
out vec4 fragColor;
void main() { fragColor = mix(uBottomColor, uTopColor, clamp(vHeight, 0.0, 1.0)); }
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kColoredTextureFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

const ShaderSource kSources[] = {
    {"lit", "", kMeshVertex, kLitFragment},
    {"tile", "#define TILE 1\n", kMeshVertex, kLitFragment},
    {"gradient", "", kGradientVertex, kGradientFragment},
    {"unlit", "", kMeshVertex, kUnlitFragment},
    {"particle", "", kParticleVertex, kColoredTextureFragment},
    {"ui", "", kUiVertex, kColoredTextureFragment},
    {"lit per face", "", kFaceLitVertex, kFaceLitFragment},
    {"tile per face", "#define TILE 1\n", kFaceLitVertex, kFaceLitFragment},
};
static_assert(sizeof(kSources) / sizeof(kSources[0]) == kSourceCount);

}  // namespace

const ShaderSource& GetShaderSource(int kind) {
  return kSources[kind];
}

}  // namespace engine::gl
