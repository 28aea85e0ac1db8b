// Sprite: a region of a texture with a pivot, a pixels-per-unit scale and nine-slice borders.
// ".sprite" files name a texture region, or a shape generated into a texture at load:
//
//   { "texture": "ui/atlas.png", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5],
//     "pixelsPerUnit": 100, "border": [8, 8, 8, 8] }
//   { "shape": "RoundedRect", "size": [128, 64], "radius": 16, "border": [16, 16, 16, 16] }
#pragma once

#include "platform/data/Asset.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

#include <memory>

namespace engine {

class Texture2D;

class Sprite : public Asset {
 public:
  // `rect` in texture pixels (origin bottom-left); pivot in 0..1 of the rect; border in pixels
  // (left, bottom, right, top). Throws std::invalid_argument for a rect outside the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                        Vector4 border = {0, 0, 0, 0});
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 border() const { return border_; }
  // Size in world units (rect size / pixels per unit).
  Vector2 size() const;
  // The rect in texture coordinates (0..1): x, y, width, height.
  Rect uvRect() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.f;
  Vector4 border_{0, 0, 0, 0};
};

}  // namespace engine
