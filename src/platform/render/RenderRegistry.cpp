/*
 * Holds the two live-renderer lists as function-local statics, each constructed on first use,
 * whatever the order of static initialisation.
 */
#include "platform/render/RenderRegistry.h"

namespace engine {

RegistryList<MeshRenderer>& RenderRegistry::meshes() {
  static RegistryList<MeshRenderer> list;
  return list;
}

RegistryList<SpriteRenderer>& RenderRegistry::sprites() {
  static RegistryList<SpriteRenderer> list;
  return list;
}

}  // namespace engine
