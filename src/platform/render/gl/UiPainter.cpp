#include "platform/render/gl/UiPainter.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/text/FontSet.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps local (u, v) in 0..1 of the image to screen through its four corners.
struct Frame {
  Vector2 origin, ex, ey;
  explicit Frame(const Vector2 c[4]) : origin(c[0]), ex(c[1] - c[0]), ey(c[3] - c[0]) {}
  Vector2 At(float u, float v) const { return origin + ex * u + ey * v; }
};

void Quad(RenderQueue& q, const Frame& f, Rect local, Rect uv, const Color& color,
          TextureHandle t) {
  const Vector2 corners[4] = {f.At(local.x, local.y), f.At(local.xMax(), local.y),
                              f.At(local.xMax(), local.yMax()), f.At(local.x, local.yMax())};
  const Vector2 uvs[4] = {
      {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  q.AddUiQuad(corners, uvs, color, t);
}

// A point on the unit square's border (0..1) in the direction of `angle` (radians, 0 up,
// growing clockwise) from the centre.
Vector2 SquarePoint(float angle) {
  const Vector2 d(std::sin(angle), std::cos(angle));
  const float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2(0.5f, 0.5f) + d * k;
}

void NineSlice(RenderQueue& q, const Frame& f, const Sprite& s, Rect uv, const Color& color,
               TextureHandle t) {
  const float w = glm::length(f.ex), h = glm::length(f.ey);
  if (w <= 0 || h <= 0) return;
  const Vector4 b = s.border();  // left, bottom, right, top in sprite pixels
  const Rect& px = s.rect();
  // Borders keep their pixel size on screen, shrunk when the image is smaller than both.
  const float sx = std::min(1.f, w / std::max(1.f, b.x + b.z));
  const float sy = std::min(1.f, h / std::max(1.f, b.y + b.w));
  const float xs[4] = {0, b.x * sx / w, 1 - b.z * sx / w, 1};
  const float ys[4] = {0, b.y * sy / h, 1 - b.w * sy / h, 1};
  const float us[4] = {uv.x, uv.x + uv.width * b.x / px.width,
                       uv.xMax() - uv.width * b.z / px.width, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + uv.height * b.y / px.height,
                       uv.yMax() - uv.height * b.w / px.height, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Quad(q, f, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
           {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, t);
    }
}

void RadialFill(RenderQueue& q, const Frame& f, Rect uv, float amount, bool clockwise,
                const Color& color, TextureHandle t) {
  constexpr int kSteps = 48;  // slices of the full turn
  const int steps = static_cast<int>(std::ceil(amount * kSteps));
  if (steps <= 0) return;
  UiVertex* v = q.AddUiTriangles(static_cast<uint32_t>(steps * 3), t);
  auto vertex = [&](Vector2 local) {
    return UiVertex{
        f.At(local.x, local.y), {uv.x + uv.width * local.x, uv.y + uv.height * local.y}, color};
  };
  const float total = amount * 2.f * math::kPi;
  const float sign = clockwise ? 1.f : -1.f;
  for (int i = 0; i < steps; ++i) {
    const float a0 = total * static_cast<float>(i) / steps,
                a1 = total * static_cast<float>(i + 1) / steps;
    *v++ = vertex({0.5f, 0.5f});
    *v++ = vertex(SquarePoint(sign * a0));
    *v++ = vertex(SquarePoint(sign * a1));
  }
}

}  // namespace

UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

GlyphAtlas& UiPainter::atlas() {
  if (!atlas_) {
    fonts_ = std::make_unique<FontSet>(FontSet::DefaultFolder());
    atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    layout_ = std::make_unique<TextLayout>(*atlas_);
  }
  return *atlas_;
}

void UiPainter::Paint(const UiDrawList& list, RenderQueue& queue, GpuCache& cache) {
  for (const UiDrawList::Item& item : list.items()) {
    if (item.kind == UiDrawList::Kind::Image)
      PaintImage(list.image(item.index), queue, cache);
    else
      PaintText(list.text(item.index), queue, cache);
  }
}

void UiPainter::PaintImage(const UiImageDraw& d, RenderQueue& q, GpuCache& cache) {
  Color color = d.color;
  color.a *= d.alpha;
  if (color.a <= 0.f) return;  // a hidden group draws nothing
  TextureHandle texture = 0;
  Rect uv{0, 0, 1, 1};
  if (d.sprite) {
    texture = cache.Get(d.sprite->texture());
    uv = d.sprite->uvRect();
  }
  const Frame f(d.corners);
  const float amount = math::Clamp01(d.fillAmount);
  switch (d.type) {
    case UiImageType::Simple:
      Quad(q, f, {0, 0, 1, 1}, uv, color, texture);
      break;
    case UiImageType::Sliced:
      if (d.sprite && d.sprite->border() != Vector4(0))
        NineSlice(q, f, *d.sprite, uv, color, texture);
      else
        Quad(q, f, {0, 0, 1, 1}, uv, color, texture);
      break;
    case UiImageType::Filled: {
      if (amount <= 0.f) break;
      if (d.fillMethod == UiFillMethod::Radial360) {
        RadialFill(q, f, uv, amount, d.fillClockwise, color, texture);
        break;
      }
      const bool horizontal = d.fillMethod == UiFillMethod::Horizontal;
      const bool fromEnd = d.fillOrigin == 1;
      Rect local{0, 0, 1, 1};
      if (horizontal) {
        local.width = amount;
        if (fromEnd) local.x = 1 - amount;
      } else {
        local.height = amount;
        if (fromEnd) local.y = 1 - amount;
      }
      const Rect part{uv.x + uv.width * local.x, uv.y + uv.height * local.y, uv.width * local.width,
                      uv.height * local.height};
      Quad(q, f, local, part, color, texture);
      break;
    }
  }
}

void UiPainter::PaintText(const UiTextDraw& d, RenderQueue& q, GpuCache& cache) {
  if (d.alpha * d.color.a <= 0.f || d.text.empty()) return;
  atlas();
  const auto& glyphs = layout_->Layout(d);
  const TextureHandle t = cache.Get(atlas_->texture());  // after layout: new glyphs are in
  for (const PlacedGlyph& g : glyphs) {
    const Rect& s = g.screen;
    const Vector2 corners[4] = {{s.x, s.y}, {s.xMax(), s.y}, {s.xMax(), s.yMax()}, {s.x, s.yMax()}};
    const Rect& u = g.uv;
    const Vector2 uvs[4] = {{u.x, u.y}, {u.xMax(), u.y}, {u.xMax(), u.yMax()}, {u.x, u.yMax()}};
    q.AddUiQuad(corners, uvs, g.color, t);
  }
}

}  // namespace engine
