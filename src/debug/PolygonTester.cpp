/*
 * Builds a flat mesh on demand: the handler supplies corners and material, Triangulator turns the
 * corners into indices, and a filter and renderer on this object receive the result.
 */
#include "debug/PolygonTester.h"

#include "debug/Triangulator.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <memory>

namespace Veltrane::Utility::Triangulator {
namespace {

template <class T>
T& GetOrAdd(engine::GameObject& go) {
  if (T* existing = go.GetComponent<T>()) return *existing;
  return *go.AddComponent<T>();
}

}  // namespace

void PolygonTester::DoTriangulate() {
  const PointGizmoHandler& corners = engine::Required(handler, *this, "handler");
  vertices2D = corners.GetPoints();
  meshMaterial = corners.textureMaterial;

  // Triangulator works on its own copy, so vertices2D keeps its order and the indices fit the
  // vertices built from it below. A coordinate that is not finite throws here, before the mesh on
  // display is replaced.
  std::vector<uint32_t> indices = Triangulator(vertices2D).Triangulate();
  std::vector<engine::Vector3> vertices;
  vertices.reserve(vertices2D.size());
  for (const engine::Vector2& p : vertices2D) vertices.emplace_back(p.x, p.y, 0.f);

  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  // Normals and bounds are computed from the mesh's contents, so both calls come after the
  // vertices and triangles are set.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();

  engine::MeshRenderer& renderer = GetOrAdd<engine::MeshRenderer>(gameObject());
  engine::MeshFilter& filter = GetOrAdd<engine::MeshFilter>(gameObject());
  filter.SetMesh(std::move(mesh));
  renderer.SetSharedMaterial(meshMaterial);
}

}  // namespace Veltrane::Utility::Triangulator

ENGINE_REGISTER(Veltrane::Utility::Triangulator::PolygonTester);
