// MeshFilter: holds the mesh that the mesh renderer on the same object draws.
#pragma once

#include "platform/data/Asset.h"
#include "platform/object/Component.h"

#include <memory>

namespace engine {

class Mesh;
class MeshRenderer;

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  template <class F>
  static void Describe(F& f) {
    f("mesh", &MeshFilter::mesh_);
  }

 protected:
  void EngineAwake() override;
  void EngineDestroy() override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
