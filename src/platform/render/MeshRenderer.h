// MeshRenderer: draws the mesh of the object's MeshFilter with its materials (one per submesh).
// While live (enabled, on an active object) it is listed in RenderRegistry.
#pragma once

#include "platform/object/RegistryList.h"
#include "platform/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer, public RegistryNode<MeshRenderer> {
 public:
  ~MeshRenderer() override;
  // The filter on the same object, or nullptr.
  MeshFilter* filter() const { return filter_; }
  // The mesh to draw, or nullptr.
  Mesh* mesh() const;

  template <class F>
  static void Describe(F& f) {
    Renderer::Describe(f);
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class MeshFilter;
  MeshFilter* filter_ = nullptr;
};

}  // namespace engine
