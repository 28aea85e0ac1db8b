// The triangulation bench's hands: a handle on every corner of the polygon tester's points, which
// the pointer drags in the polygon's plane (z = 0); every move triangulates again, draws the
// triangles' edges over the mesh and tells how many corners and triangles there are.
#pragma once

#include "debug/PolygonTester.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Text.h"

#include <optional>
#include <vector>

namespace Veltrane::Debug {

class PolygonCornerDragger : public engine::Behaviour {
 public:
  static constexpr float kEdgeWidth = 0.05f;

  engine::Ref<Utility::Triangulator::PolygonTester> tester;
  engine::AssetRef<engine::Mesh> handleMesh;
  engine::AssetRef<engine::Material> handleMaterial;
  engine::AssetRef<engine::Material> edgeMaterial;
  float handleSize = 0.36f;  // world units across
  float pickRadius = 0.45f;  // how near a press must be to take a corner
  engine::Ref<engine::Text> info;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PolygonCornerDragger, tester));
    f(ENGINE_FIELD(PolygonCornerDragger, handleMesh));
    f(ENGINE_FIELD(PolygonCornerDragger, handleMaterial));
    f(ENGINE_FIELD(PolygonCornerDragger, edgeMaterial));
    f(ENGINE_FIELD(PolygonCornerDragger, handleSize));
    f(ENGINE_FIELD(PolygonCornerDragger, pickRadius));
    f(ENGINE_FIELD(PolygonCornerDragger, info));
  }

  void Start() override;
  void Update() override;

  // Moves corner `index` to `point` (in the plane) and triangulates again.
  void MoveCorner(size_t index, engine::Vector2 point);
  int dragged() const { return dragged_; }

 private:
  void Rebuild();
  // Where the pointer's ray meets the plane z = 0, if it does.
  std::optional<engine::Vector2> PointerOnPlane() const;

  std::vector<engine::Ref<engine::GameObject>> handles_;
  engine::Ref<engine::GameObject> edges_;
  int dragged_ = -1;
};

}  // namespace Veltrane::Debug
