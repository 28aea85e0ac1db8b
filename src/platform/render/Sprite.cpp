/*
 * Builds sprites from a texture region after checking it, and converts that region to world units
 * and texture coordinates. All checks in Create come before the object is made, so a failed call
 * leaves nothing half-filled. The size and UV methods rely on those checks for nonzero divisors.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture2D.h"

#include <stdexcept>
#include <string>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  if (!texture) throw std::invalid_argument("a sprite needs a texture");
  // Touching the edge is allowed: on a 128-pixel-wide texture, x 64 with width 64 passes and width
  // 65 throws.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > texture->width() || rect.y + rect.height > texture->height())
    throw std::invalid_argument(
        "sprite rect " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
        std::to_string(rect.width) + "x" + std::to_string(rect.height) + " lies outside its " +
        std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture");
  // Written as a negation so that NaN is rejected too.
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("sprite pixels per unit must be positive");
  // Opposite borders may meet but not overlap: on a 64-pixel-wide rect, 32 and 32 pass, leaving no
  // middle.
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
      border.x + border.z > rect.width || border.y + border.w > rect.height)
    throw std::invalid_argument("sprite borders must be positive and fit inside the rect");
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  if (!texture) throw std::invalid_argument("a sprite needs a texture");
  // Read before the move below, which empties the texture pointer.
  const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), r);
}

Vector2 Sprite::size() const {
  // For example, 64 pixels at 100 pixels per unit give 0.64 units.
  return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

Rect Sprite::uvRect() const {
  // With a 128-pixel-wide texture, x 64 and width 32 become 0.5 and 0.25. The texture must be set,
  // as Create guarantees.
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
