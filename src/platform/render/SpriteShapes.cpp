#include "platform/render/SpriteShapes.h"

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Brightness of the coin's rim and of the knob's outline, as fractions of white.
constexpr float kCoinRimShade = 0.78f;
constexpr float kCoinRimWidth = 0.16f;  // of the radius
constexpr float kKnobEdgeShade = 0.82f;
constexpr float kGearToothDepth = 0.2f;  // of the radius

// Pixel coverage of a signed distance in pixels (negative inside): a one-pixel soft edge, or a
// smooth fade `softness` pixels wide centred on the edge (soft shadows and glows).
float Coverage(float d, float softness = 0.f) {
  if (softness <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
  const float t = std::clamp(0.5f - d / softness, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Signed distance to a five-pointed star pointing up, its points at `r` and its inner corners at
// `r * inner`.
float StarDistance(float x, float y, float r, float inner) {
  const float k1x = 0.809016994f, k1y = -0.587785252f;  // cos and -sin of 36 degrees
  const float k2x = -k1x, k2y = k1y;
  x = std::fabs(x);
  float d = std::max(k1x * x + k1y * y, 0.f);
  x -= 2.f * d * k1x;
  y -= 2.f * d * k1y;
  d = std::max(k2x * x + k2y * y, 0.f);
  x -= 2.f * d * k2x;
  y -= 2.f * d * k2y;
  x = std::fabs(x);
  y -= r;
  const float bax = inner * -k1y, bay = inner * k1x - 1.f;
  const float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.f, r);
  const float ex = x - bax * h, ey = y - bay * h;
  const float side = y * bax - x * bay;
  return std::sqrt(ex * ex + ey * ey) * (side > 0.f ? 1.f : (side < 0.f ? -1.f : 0.f));
}

struct Sample {
  float alpha;
  float shade;  // grey level of the colour
};

Sample Evaluate(SpriteShape shape, const ShapeParams& p, float x, float y) {
  // A soft edge fades out inside the texture: the shape gives up half the fade's width.
  const float inset = p.softness > 1.f ? p.softness * 0.5f : 0.f;
  const float hw = p.width * 0.5f - inset, hh = p.height * 0.5f - inset;
  const float half = std::min(hw, hh);
  const float len = std::sqrt(x * x + y * y);
  switch (shape) {
    case SpriteShape::RoundedRect: {
      const float r = std::clamp(p.radius, 0.f, half);
      const float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
      const float outside =
          std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
      return {Coverage(outside + std::min(std::max(qx, qy), 0.f) - r, p.softness), 1.f};
    }
    case SpriteShape::Circle:
      return {Coverage(len - half, p.softness), 1.f};
    case SpriteShape::Ring: {
      const float outer = p.outerRadius * half, inner = p.innerRadius * half;
      return {Coverage(std::max(len - outer, inner - len)), 1.f};
    }
    case SpriteShape::Gear: {
      const float angle = std::atan2(y, x);
      const bool tooth = std::cos(angle * static_cast<float>(p.teeth)) > 0.f;
      const float rim = half * (tooth ? 1.f : 1.f - kGearToothDepth);
      const float hole = p.innerRadius * half * 0.5f;
      return {Coverage(std::max(len - rim, hole - len)), 1.f};
    }
    case SpriteShape::Coin: {
      const bool onRim = len > half * (1.f - kCoinRimWidth);
      return {Coverage(len - half), onRim ? kCoinRimShade : 1.f};
    }
    case SpriteShape::Diamond: {
      const float d = (std::fabs(x) / hw + std::fabs(y) / hh - 1.f) * half / std::sqrt(2.f);
      return {Coverage(d), 1.f};
    }
    case SpriteShape::Knob: {
      const float t = std::clamp(len / half, 0.f, 1.f);
      return {Coverage(len - half), 1.f - (1.f - kKnobEdgeShade) * t * t};
    }
    case SpriteShape::Star: {
      // Rows run downwards in the texture's data while its pictures are drawn upright, so the
      // point that is up on screen lies at -y here.
      const float rounding = std::clamp(p.radius, 0.f, half * 0.5f);
      const float d = StarDistance(x, -y, half - rounding, p.innerRadius) - rounding;
      return {Coverage(d, p.softness), 1.f};
    }
  }
  return {0.f, 1.f};
}

}  // namespace

std::shared_ptr<Texture2D> GenerateShape(SpriteShape shape, const ShapeParams& p) {
  if (p.width <= 0 || p.height <= 0)
    throw std::invalid_argument("shape size must be positive, got " + std::to_string(p.width) +
                                "x" + std::to_string(p.height));
  if (shape == SpriteShape::Ring && !(p.innerRadius >= 0.f && p.innerRadius < p.outerRadius))
    throw std::invalid_argument("a ring's inner radius must lie between 0 and its outer radius");
  if (shape == SpriteShape::Star && !(p.innerRadius > 0.f && p.innerRadius < 1.f))
    throw std::invalid_argument("a star's inner radius must lie between 0 and 1");
  if (!(p.softness >= 0.f)) throw std::invalid_argument("a shape's softness cannot be negative");
  if (shape == SpriteShape::Gear && p.teeth < 3)
    throw std::invalid_argument("a gear needs at least 3 teeth");
  auto tex = std::make_shared<Texture2D>(p.width, p.height);
  uint8_t* out = tex->pixels();
  for (int j = 0; j < p.height; ++j)
    for (int i = 0; i < p.width; ++i, out += 4) {
      // Pixel centres, relative to the texture's centre.
      const float x = i + 0.5f - p.width * 0.5f, y = j + 0.5f - p.height * 0.5f;
      const Sample s = Evaluate(shape, p, x, y);
      const uint8_t grey = ToColorByte(s.shade);
      out[0] = out[1] = out[2] = grey;
      out[3] = ToColorByte(s.alpha);
    }
  tex->Apply();
  return tex;
}

}  // namespace engine
