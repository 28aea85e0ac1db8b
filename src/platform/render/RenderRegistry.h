// RenderRegistry: the live mesh and sprite renderers, for a renderer backend to walk every frame
// without allocating or searching the scenes.
//
//   RenderRegistry::meshRenderers().ForEach([](MeshRenderer& r) {
//     draw(r.transform().localToWorldMatrix(), r.mesh(), r.drawMaterial(0));
//   });
#pragma once

#include "platform/object/RegistryList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

class RenderRegistry {
 public:
  // In the order they became live.
  static const RegistryList<MeshRenderer>& meshRenderers() { return meshes(); }
  static const RegistryList<SpriteRenderer>& spriteRenderers() { return sprites(); }

 private:
  friend class MeshRenderer;
  friend class SpriteRenderer;
  static RegistryList<MeshRenderer>& meshes();
  static RegistryList<SpriteRenderer>& sprites();
};

}  // namespace engine
