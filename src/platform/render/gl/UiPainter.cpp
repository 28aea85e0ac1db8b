#include "platform/render/gl/UiPainter.h"

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/text/FontSet.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Maps local (u, v) in 0..1 of the image to screen through its four corners.
struct Frame {
  Vector2 origin, ex, ey;
  explicit Frame(const Rect& r) : origin(r.x, r.y), ex(r.width, 0), ey(0, r.height) {}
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

// Where a ray from `c` inside the unit square, at `angle` (radians, 0 up, growing clockwise),
// leaves the square.
Vector2 SquareExit(Vector2 c, float angle) {
  const Vector2 d(std::sin(angle), std::cos(angle));
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.f - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.f - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

void NineSlice(RenderQueue& q, const Frame& f, const Sprite& s, Rect uv, const Color& color,
               TextureHandle t, float scale) {
  const float w = glm::length(f.ex), h = glm::length(f.ey);
  if (w <= 0 || h <= 0) return;
  const Vector4 b = s.border() * scale;  // left, bottom, right, top in screen pixels
  const Rect& px = s.rect();
  const Vector4 sb = s.border();  // in sprite pixels, for the texture coordinates
  // Borders are sprite pixels in canvas units (so they scale with the canvas), shrunk when the
  // image is smaller than both.
  const float sx = std::min(1.f, w / std::max(1.f, b.x + b.z));
  const float sy = std::min(1.f, h / std::max(1.f, b.y + b.w));
  const float xs[4] = {0, b.x * sx / w, 1 - b.z * sx / w, 1};
  const float ys[4] = {0, b.y * sy / h, 1 - b.w * sy / h, 1};
  const float us[4] = {uv.x, uv.x + uv.width * sb.x / px.width,
                       uv.xMax() - uv.width * sb.z / px.width, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + uv.height * sb.y / px.height,
                       uv.yMax() - uv.height * sb.w / px.height, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Quad(q, f, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
           {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, t);
    }
}

// Radial fills sweep about the centre (360), the middle of an edge (180) or a corner (90); the
// origin picks the edge or corner, the direction which way the sweep turns.
void RadialFill(RenderQueue& q, const Frame& f, Rect uv, float amount, FillMethod method,
                int origin, bool clockwise, const Color& color, TextureHandle t) {
  constexpr float kDeg = math::kDeg2Rad;
  static constexpr Vector2 kEdgeCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  static constexpr float kStart360[4] = {180, 270, 0, 90};  // bottom, left, top, right
  origin = ((origin % 4) + 4) % 4;
  Vector2 centre{0.5f, 0.5f};
  float sweep = 360, start = kStart360[origin];
  if (method == FillMethod::Radial180) {
    centre = kEdgeCentres[origin];
    sweep = 180;
    start = kStart360[origin] + 90;
  } else if (method == FillMethod::Radial90) {
    centre = kCorners[origin];
    sweep = 90;
    start = 90.f * static_cast<float>(origin);
  }
  if (!clockwise && method != FillMethod::Radial360) start += sweep;  // from the other edge
  const float dir = clockwise ? 1.f : -1.f;
  constexpr int kStepsPerTurn = 48;
  const int steps =
      std::max(1, static_cast<int>(std::ceil(amount * sweep / 360.f * kStepsPerTurn)));
  UiVertex* v = q.AddUiTriangles(static_cast<uint32_t>(steps * 3), t);
  auto vertex = [&](Vector2 local) {
    return UiVertex{
        f.At(local.x, local.y), {uv.x + uv.width * local.x, uv.y + uv.height * local.y}, color};
  };
  const float total = amount * sweep;
  for (int i = 0; i < steps; ++i) {
    const float a0 = start + dir * total * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = start + dir * total * static_cast<float>(i + 1) / static_cast<float>(steps);
    *v++ = vertex(centre);
    *v++ = vertex(SquareExit(centre, a0 * kDeg));
    *v++ = vertex(SquareExit(centre, a1 * kDeg));
  }
}

Rect LocalRect(const Graphic& g) {
  return g.rectTransform().rect();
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

void UiPainter::Paint(const std::vector<UiDrawItem>& items, RenderQueue& queue, GpuCache& cache) {
  const RenderQueue::UiMark mark = queue.MarkUi();
  const int generation = atlas_ ? atlas_->generation() : 0;
  PaintItems(items, queue, cache);
  if (atlas_ && atlas_->generation() != generation) {
    // The atlas grew or started over while this frame's labels were laid out, so the labels
    // before that point refer to glyphs that are gone: paint the frame again into the new atlas
    // (a frame whose labels need more than the largest atlas still shows some wrong glyphs).
    queue.RewindUi(mark);
    PaintItems(items, queue, cache);
  }
  // Glyphs added while laying out this frame's labels reach the GPU in one upload.
  if (atlasHandle_) cache.Get(atlas_->texture());
}

void UiPainter::PaintItems(const std::vector<UiDrawItem>& items, RenderQueue& queue,
                           GpuCache& cache) {
  atlasHandle_ = 0;
  for (const UiDrawItem& item : items) {
    if (item.text)
      PaintText(item, queue, cache);
    else
      PaintImage(item, queue, cache);
  }
}

void UiPainter::PaintImage(const UiDrawItem& item, RenderQueue& q, GpuCache& cache) {
  const Color& color = item.color;
  if (color.a <= 0.f) return;  // a hidden group draws nothing
  TextureHandle texture = 0;
  Rect uv{0, 0, 1, 1};
  if (item.sprite) {
    texture = cache.Get(item.sprite->texture());
    uv = item.sprite->uvRect();
  }
  const Frame f(item.rect);
  const Image* image = item.image;
  const ImageType type = image ? image->type() : ImageType::Simple;
  switch (type) {
    case ImageType::Simple:
      Quad(q, f, {0, 0, 1, 1}, uv, color, texture);
      break;
    case ImageType::Sliced:
      if (item.sprite && item.sprite->border() != Vector4(0))
        NineSlice(q, f, *item.sprite, uv, color, texture, item.scale);
      else
        Quad(q, f, {0, 0, 1, 1}, uv, color, texture);
      break;
    case ImageType::Filled: {
      const float amount = image->fillAmount();
      if (amount <= 0.f) break;
      const FillMethod method = image->fillMethod();
      if (method == FillMethod::Radial90 || method == FillMethod::Radial180 ||
          method == FillMethod::Radial360) {
        RadialFill(q, f, uv, amount, method, image->fillOrigin(), image->fillClockwise(), color,
                   texture);
        break;
      }
      // The element's own rule for which part a linear fill covers, in 0..1 of its rectangle.
      const Rect filled = image->FilledRect();
      const Rect whole = item.graphic ? LocalRect(*item.graphic) : Rect{0, 0, 1, 1};
      Rect local{0, 0, 1, 1};
      if (whole.width > 0 && whole.height > 0)
        local = {(filled.x - whole.x) / whole.width, (filled.y - whole.y) / whole.height,
                 filled.width / whole.width, filled.height / whole.height};
      const Rect part{uv.x + uv.width * local.x, uv.y + uv.height * local.y, uv.width * local.width,
                      uv.height * local.height};
      Quad(q, f, local, part, color, texture);
      break;
    }
  }
}

void UiPainter::PaintText(const UiDrawItem& item, RenderQueue& q, GpuCache& cache) {
  const Text& text = *item.text;
  if (fontsMissing_ || item.color.a <= 0.f || text.text().empty()) return;
  // The draw item's colour is the label's colour times its tint and its groups' alpha; runs
  // carry their own colours, so they get the tint and the alpha alone.
  const Color& own = text.color();
  const Color& tint = text.tint();
  const float ownAlpha = own.a * tint.a;
  const float groupAlpha = ownAlpha > 0.f ? item.color.a / ownAlpha : 0.f;
  TextBlock block;
  block.text = &text.layout();
  block.rect = item.rect;
  block.alignment = text.alignment();
  block.tint = {tint.r, tint.g, tint.b, tint.a * groupAlpha};
  block.scale = item.scale;
  const std::vector<PlacedGlyph>* glyphs = nullptr;
  try {
    if (!atlasHandle_) atlasHandle_ = cache.Get(atlas().texture());  // the handle stays
    glyphs = &layout_->Layout(block);
  } catch (const std::exception& e) {
    // Without fonts the rest of the UI still draws; say so once rather than every frame.
    fontsMissing_ = true;
    log::Error(std::string("labels are not drawn: ") + e.what());
    return;
  }
  for (const PlacedGlyph& g : *glyphs) {
    const Rect& s = g.screen;
    const Vector2 corners[4] = {{s.x, s.y}, {s.xMax(), s.y}, {s.xMax(), s.yMax()}, {s.x, s.yMax()}};
    const Rect& u = g.uv;
    const Vector2 uvs[4] = {{u.x, u.y}, {u.xMax(), u.y}, {u.xMax(), u.yMax()}, {u.x, u.yMax()}};
    q.AddUiQuad(corners, uvs, g.color, atlasHandle_);
  }
}

}  // namespace engine
