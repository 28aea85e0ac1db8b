// PointGizmoHandler: holds the corners of a polygon edited in a scene, and its material, for the
// triangulation test bench.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Material.h"

#include <vector>

namespace Veltrane::Utility::Triangulator {

class PointGizmoHandler : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PointGizmoHandler, vertices));
    f(ENGINE_FIELD(PointGizmoHandler, textureMaterial));
  }

  void SetMaterial(engine::AssetRef<engine::Material> material) {
    textureMaterial = std::move(material);
  }
  const engine::AssetRef<engine::Material>& GetMaterial() const { return textureMaterial; }
  // A new list with the current corners.
  std::vector<engine::Vector2> GetPoints() const { return vertices; }

  std::vector<engine::Vector2> vertices;
  engine::AssetRef<engine::Material> textureMaterial;
};

}  // namespace Veltrane::Utility::Triangulator
