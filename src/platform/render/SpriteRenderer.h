// SpriteRenderer: draws a sprite in the world with a tint, flips and a sorting order. While live
// (enabled, on an active object) it is listed in RenderRegistry.
#pragma once

#include "platform/data/Fields.h"
#include "platform/math/Math.h"
#include "platform/object/RegistryList.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

// Simple draws the sprite at its own size; Sliced stretches its middle to `size`, keeping the
// nine-slice borders.
enum class SpriteDrawMode { Simple, Sliced };
ENGINE_ENUM(SpriteDrawMode, Simple, Sliced)

class SpriteRenderer : public Renderer, public RegistryNode<SpriteRenderer> {
 public:
  ~SpriteRenderer() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // world units, for Sliced

  template <class F>
  static void Describe(F& f) {
    Renderer::Describe(f);
    f("sprite", &SpriteRenderer::sprite_);
    f(ENGINE_FIELD(SpriteRenderer, color));
    f(ENGINE_FIELD(SpriteRenderer, flipX));
    f(ENGINE_FIELD(SpriteRenderer, flipY));
    f(ENGINE_FIELD(SpriteRenderer, drawMode));
    f(ENGINE_FIELD(SpriteRenderer, size));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
