// PolygonTester: triangulates the corners of its PointGizmoHandler and shows them as a flat mesh
// (z = 0) with the handler's material on its own object.
#pragma once

#include "debug/PointGizmoHandler.h"

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <vector>

namespace Veltrane::Utility::Triangulator {

class PolygonTester : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PolygonTester, handler));
  }

  // Builds the mesh anew from the handler's current corners. A second run reuses the mesh filter
  // and renderer the first one added. Throws engine::SetupError without a handler, before
  // anything is built.
  void DoTriangulate();

  engine::Ref<PointGizmoHandler> handler;
  std::vector<engine::Vector2> vertices2D;
  engine::AssetRef<engine::Material> meshMaterial;
};

}  // namespace Veltrane::Utility::Triangulator
