// MeshBuilder: composes one mesh from simple solids (extruded convex outlines with bevelled or
// tapered ends, bevelled boxes, cylinders, copies of other meshes), each placed by a matrix and
// given a material slot. The mesh gets one submesh per slot, so a renderer with a material per
// slot draws every part in its own material. Faces are flat, with outward normals.
#pragma once

#include "platform/math/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Mesh;

class MeshBuilder {
 public:
  // The axis an outline is extruded along. The outline's (u, v) lie in the plane across it:
  // along X, (u, v) is (z, y), a side view; along Y, (x, z), a top view; along Z, (x, y).
  enum class Axis { X, Y, Z };

  struct Extrusion {
    std::vector<Vector2> outline;  // convex, either winding, at least 3 corners
    float depth = 1.f;             // along the axis, centred on the placement's origin
    Axis axis = Axis::Y;
    // Chamfer of the edges around both ends, in world units (0: sharp). Needs taper 1.
    float bevel = 0.f;
    // Size of the far end (+axis) relative to the near one, about the outline's centre: 0 makes
    // a cone or a pyramid.
    float taper = 1.f;
  };

  // Throws std::invalid_argument naming the fault: an outline that is not convex or has fewer
  // than 3 corners, a size that is not positive, a bevel too large for the solid, a material
  // slot below 0.
  MeshBuilder& Extrude(const Extrusion& shape, const Matrix4& place, int material);
  // A box of `size` whose twelve edges are chamfered by `bevel`.
  MeshBuilder& Box(const Vector3& size, const Matrix4& place, float bevel, int material);
  // A cylinder of `segments` sides along `axis`, its end edges chamfered by `bevel`.
  MeshBuilder& Cylinder(float radius, float length, Axis axis, int segments, const Matrix4& place,
                        float bevel, int material);
  // Every triangle of `mesh`, placed, in one slot.
  MeshBuilder& Add(const Mesh& mesh, const Matrix4& place, int material);

  // The slots used so far: one more than the highest.
  int materialCount() const { return static_cast<int>(groups_.size()); }
  bool empty() const { return vertices_.empty(); }
  // A new mesh with one submesh per slot (an unused slot below the highest is an empty one),
  // flat normals and bounds. Built from a builder that is done with, the mesh takes its buffers
  // rather than copies of them, and the builder is left empty.
  std::shared_ptr<Mesh> Build() const&;
  std::shared_ptr<Mesh> Build() &&;

 private:
  uint32_t AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv);
  // A flat polygon (convex, corners in order) facing `outward` as far as winding goes.
  void Face(std::span<const Vector3> corners, const Vector3& outward, int material);
  std::vector<uint32_t>& Group(int material);

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<std::vector<uint32_t>> groups_;
};

// Builds a placement: translation, then rotation by Euler angles in degrees (Y, then X, then Z,
// as transforms turn), then scale.
Matrix4 Placement(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
                  const Vector3& scale = {1, 1, 1});

}  // namespace engine
