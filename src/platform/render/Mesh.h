// Mesh: vertices, triangles and optional normals, texture coordinates and colours, with bounds.
// A version counter grows with every change so a GPU backend knows when to upload again.
#pragma once

#include "platform/data/Asset.h"
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh : public Asset {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  uint64_t version() const { return version_; }

  // Setting vertices drops per-vertex data of another length (normals, uv, colours).
  void SetVertices(std::vector<Vector3> vertices);
  // Three indices per triangle a, b, c; the front is the side cross(b - a, c - a) points to
  // (clockwise as seen from the front, in this Y-up, +Z-forward, +X-right world). Throws
  // std::invalid_argument when the count is not a multiple of three or an index is out of range.
  void SetTriangles(std::vector<uint32_t> triangles);
  // Per-vertex lists must match the vertex count; throws std::invalid_argument otherwise.
  void SetNormals(std::vector<Vector3> normals);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void Clear();

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
  void RecalculateNormals();
  // Flat normals: splits vertices so that every triangle has its own three, with its face
  // normal. Per-vertex uv and colours are carried along.
  void RecalculateFlatNormals();
  void RecalculateBounds();

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

enum class HexOrientation { FlatTop, PointyTop };

// Primitive builders, centred on the origin, Y up, with normals, uv and bounds.
namespace meshes {
std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
// A hexagonal prism standing on the XZ plane, `radius` from the centre to a corner. Flat-topped
// has corners on the X axis (flat sides facing +Z and -Z); pointy-topped has corners on Z. A
// positive `bevel` cuts a 45-degree chamfer of that depth round the top edge, so the top face is
// a smaller hexagon and its rim catches the light.
std::shared_ptr<Mesh> HexPrism(float radius, float height, HexOrientation orientation,
                               float bevel = 0.f);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
// A flat XZ plane facing +Y, split into `subdivisions` squares along each side.
std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
// A quad in the XY plane facing -Z (towards a camera looking along +Z).
std::shared_ptr<Mesh> Quad(float width, float height);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
}  // namespace meshes

}  // namespace engine
