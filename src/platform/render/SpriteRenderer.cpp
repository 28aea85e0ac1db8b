/*
 * Keeps the sprite renderer's place in the live list in step with its state: enabling links it,
 * disabling unlinks it, and the destructor unlinks it as well.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Sprite.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  RenderRegistry::sprites().Unlink(*this);
}

void SpriteRenderer::EngineEnable() {
  RenderRegistry::sprites().Link(*this);
  Renderer::EngineEnable();
}

void SpriteRenderer::EngineDisable() {
  RenderRegistry::sprites().Unlink(*this);
  Renderer::EngineDisable();
}

ENGINE_REGISTER(SpriteRenderer);

}  // namespace engine
