/*
 * Finds the mesh through the filter on the same object and keeps the renderer listed in
 * RenderRegistry between enable and disable. The filter link can be made from either side, so it
 * does not matter which component awakes first.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
  RenderRegistry::meshes().Unlink(*this);
}

Mesh* MeshRenderer::mesh() const {
  return filter_ ? filter_->mesh().get() : nullptr;
}

void MeshRenderer::EngineAwake() {
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  Renderer::EngineAwake();
}

void MeshRenderer::EngineEnable() {
  RenderRegistry::meshes().Link(*this);
  Renderer::EngineEnable();
}

void MeshRenderer::EngineDisable() {
  RenderRegistry::meshes().Unlink(*this);
  Renderer::EngineDisable();
}

ENGINE_REGISTER(MeshRenderer);

}  // namespace engine
