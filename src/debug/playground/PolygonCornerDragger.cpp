/*
 * Start makes a handle for each polygon corner and one object for the edges; Update then picks a
 * corner on a press and moves it while the pointer is held. The points live in the tester's
 * handler, and handles_ follows them by index, so point i belongs to handle i. A move that changes
 * a point goes through MoveCorner into Rebuild, which has the tester triangulate before the edges
 * are drawn.
 */
#include "debug/playground/PolygonCornerDragger.h"

#include "debug/PointGizmoHandler.h"
#include "debug/Triangulator.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <memory>
#include <string>

namespace Veltrane::Debug {

using Utility::Triangulator::PointGizmoHandler;

namespace {
constexpr float kHandleDepth = -0.05f;  // just in front of the mesh, towards the camera
constexpr float kEdgeDepth = -0.02f;

// Gives the handler itself, not a copy, so a write to its vertices changes the polygon that the
// tester works on.
PointGizmoHandler& Corners(const Utility::Triangulator::PolygonTester& tester) {
  return engine::Required(tester.handler, tester, "handler");
}

engine::GameObject* MakeDrawn(const std::string& name, engine::Transform& parent,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}
}  // namespace

void PolygonCornerDragger::Start() {
  const Utility::Triangulator::PolygonTester& bench = engine::Required(tester, *this, "tester");
  const std::vector<engine::Vector2>& points = Corners(bench).vertices;
  for (size_t i = 0; i < points.size(); ++i) {
    engine::GameObject* handle =
        MakeDrawn("Corner " + std::to_string(i), transform(), handleMesh, handleMaterial);
    // A point's x and y serve as world coordinates here, as they do when PointerOnPlane's result
    // is compared with them.
    handle->transform().SetPosition({points[i].x, points[i].y, kHandleDepth});
    handle->transform().SetLocalScale({handleSize, handleSize, handleSize});
    handles_.emplace_back(handle);
  }
  edges_ = MakeDrawn("Edges", transform(), std::make_shared<engine::Mesh>(), edgeMaterial);
  Rebuild();
}

// Press, drag and release are handled in this order, so a corner picked in this frame can follow
// the pointer in the same frame.
void PolygonCornerDragger::Update() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.GetPointerDown() && !input.pointerOverUI()) {
    // Cleared before the search, so a press that finds no corner drags nothing.
    dragged_ = -1;
    if (const auto at = PointerOnPlane()) {
      const std::vector<engine::Vector2>& points = Corners(*tester).vertices;
      // Starts at the pick radius and shrinks with each hit: at 0.45, corners 0.3 and 0.2 away
      // give the second, and one 0.5 away is not taken. On a tie the later corner wins.
      float nearest = pickRadius;
      for (size_t i = 0; i < points.size(); ++i) {
        const float d = glm::distance(points[i], *at);
        if (d <= nearest) {
          nearest = d;
          dragged_ = static_cast<int>(i);
        }
      }
    }
  }
  // When the ray misses the plane the corner stays where it is, and the drag goes on.
  if (dragged_ >= 0 && input.GetPointer())
    if (const auto at = PointerOnPlane()) MoveCorner(static_cast<size_t>(dragged_), *at);
  // The held state is tested too, so a drag ends even in a frame that reports no release.
  if (input.GetPointerUp() || !input.GetPointer()) dragged_ = -1;
}

void PolygonCornerDragger::MoveCorner(size_t index, engine::Vector2 point) {
  std::vector<engine::Vector2>& points = Corners(*tester).vertices;
  // An unchanged point returns here, so holding the pointer still does not triangulate every
  // frame.
  if (index >= points.size() || points[index] == point) return;
  points[index] = point;
  // Handles are made once, in Start; a point added later has none and moves without one.
  if (index < handles_.size() && handles_[index])
    handles_[index]->transform().SetPosition({point.x, point.y, kHandleDepth});
  Rebuild();
}

void PolygonCornerDragger::Rebuild() {
  tester->DoTriangulate();
  const std::vector<engine::Vector2>& points = tester->vertices2D;
  // The indices come in threes and point into `points`, so both must come from the same list.
  const std::vector<uint32_t> triangles = Utility::Triangulator::Triangulator(points).Triangulate();
  // Each edge of each triangle as a thin quad in the plane, drawn over the mesh.
  std::vector<engine::Vector3> vertices;
  std::vector<uint32_t> quads;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const engine::Vector2 a = points[triangles[t + static_cast<size_t>(e)]];
      // The modulo closes the triangle: edges 0-1, 1-2 and 2-0.
      const engine::Vector2 b = points[triangles[t + static_cast<size_t>((e + 1) % 3)]];
      const engine::Vector2 along = b - a;
      const float length = glm::length(along);
      // Two corners on the same spot give no direction, and the division below would be by zero.
      if (length <= 0.f) continue;
      // A vector across the edge, kEdgeWidth long, laid off to both sides. From (0,0) to (2,0) it
      // is (0,2) * 0.025 = (0,0.05), so the strip spans y from -0.05 to 0.05.
      const engine::Vector2 side = engine::Vector2(-along.y, along.x) * (kEdgeWidth / length);
      const uint32_t first = static_cast<uint32_t>(vertices.size());
      for (const engine::Vector2 p : {a - side, a + side, b + side, b - side})
        vertices.emplace_back(p.x, p.y, kEdgeDepth);
      // Both windings, so the strip shows whichever way the edge runs.
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
        quads.push_back(first + i);
    }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(quads));
  mesh->RecalculateBounds();
  if (edges_) edges_->GetComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
  if (info)
    info->SetText(std::to_string(points.size()) + " corners, " +
                  std::to_string(triangles.size() / 3) + " triangles");
}

std::optional<engine::Vector2> PolygonCornerDragger::PointerOnPlane() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const engine::Ray ray =
      camera->ScreenPointToRay(engine::Engine::Current().input().pointerPosition());
  // A ray almost parallel to the plane has no usable crossing, and its z is the divisor below.
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  // Solves origin.z + t * direction.z = 0: from z = -10 with direction z = 1, t is 10. A negative
  // t lies behind the ray's start.
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0.f) return std::nullopt;
  const engine::Vector3 hit = ray.origin + ray.direction * t;
  return engine::Vector2(hit.x, hit.y);
}

}  // namespace Veltrane::Debug

ENGINE_REGISTER(Veltrane::Debug::PolygonCornerDragger);
