/*
 * Keeps the MeshRenderer on the same object pointing at this filter: the link is made on awake and
 * cleared on destroy, unless another filter has replaced it.
 */
#include "platform/render/MeshFilter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

void MeshFilter::EngineAwake() {
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->filter_ = this;
}

void MeshFilter::EngineDestroy() {
  if (auto* r = gameObject().GetComponent<MeshRenderer>())
    if (r->filter_ == this) r->filter_ = nullptr;
}

ENGINE_REGISTER(MeshFilter);

}  // namespace engine
