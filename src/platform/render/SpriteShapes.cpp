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

// Pixel coverage of a signed distance in pixels (negative inside): a one-pixel soft edge.
float Coverage(float d) {
  return std::clamp(0.5f - d, 0.f, 1.f);
}

struct Sample {
  float alpha;
  float shade;  // grey level of the colour
};

Sample Evaluate(SpriteShape shape, const ShapeParams& p, float x, float y) {
  const float hw = p.width * 0.5f, hh = p.height * 0.5f, half = std::min(hw, hh);
  const float len = std::sqrt(x * x + y * y);
  switch (shape) {
    case SpriteShape::RoundedRect: {
      const float r = std::clamp(p.radius, 0.f, half);
      const float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
      const float outside =
          std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
      return {Coverage(outside + std::min(std::max(qx, qy), 0.f) - r), 1.f};
    }
    case SpriteShape::Circle:
      return {Coverage(len - half), 1.f};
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
