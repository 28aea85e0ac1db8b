// Registration and live-list upkeep of the mesh filter, mesh and sprite renderers.
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Sprite.h"

namespace engine {

RegistryList<MeshRenderer>& RenderRegistry::meshes() {
  static RegistryList<MeshRenderer> list;
  return list;
}

RegistryList<SpriteRenderer>& RenderRegistry::sprites() {
  static RegistryList<SpriteRenderer> list;
  return list;
}

void MeshFilter::EngineAwake() {
  // Covers a filter that wakes after its renderer; MeshRenderer::EngineAwake covers the opposite
  // order, so the link forms either way.
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->filter_ = this;
}

void MeshFilter::EngineDestroy() {
  // The link is cleared only if it still points at this filter, so a link to another filter on the
  // object survives. Without the reset, mesh() would read a destroyed filter.
  if (auto* r = gameObject().GetComponent<MeshRenderer>())
    if (r->filter_ == this) r->filter_ = nullptr;
}

MeshRenderer::~MeshRenderer() {
  // Destruction must also leave the list, or the next walk over it would reach a dead renderer.
  RenderRegistry::meshes().Unlink(*this);
}

Mesh* MeshRenderer::mesh() const {
  // Null both when no filter is linked and when the linked filter holds no mesh, so callers must
  // check.
  return filter_ ? filter_->mesh().get() : nullptr;
}

void MeshRenderer::EngineAwake() {
  // A filter that woke first has already set filter_, and that link is kept.
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  Renderer::EngineAwake();
}

void MeshRenderer::EngineEnable() {
  // Joins the list before the base class's enable step runs.
  RenderRegistry::meshes().Link(*this);
  Renderer::EngineEnable();
}

void MeshRenderer::EngineDisable() {
  RenderRegistry::meshes().Unlink(*this);
  Renderer::EngineDisable();
}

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

ENGINE_COMPONENT(MeshFilter);
ENGINE_COMPONENT(MeshRenderer);
ENGINE_COMPONENT(SpriteRenderer);

}  // namespace engine
