/*
 * Holds mesh data and checks lists as they are set, throwing before the mesh changes. Vertices go
 * in first, because triangle indices and per-vertex lists are checked against their count, and
 * submesh ranges come after the triangles they divide. The setters do not work out normals or
 * bounds; the Recalculate methods do that when called. Changes raise version_, and Clear() raises
 * it too rather than resetting it.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// An empty list passes for any vertex count and removes the data: with 4 vertices, 4 or 0 entries
// pass and 3 throw.
void CheckLength(size_t got, size_t want, const char* what) {
  if (got != want && got != 0)
    throw std::invalid_argument(std::string("mesh ") + what + " has " + std::to_string(got) +
                                " entries for " + std::to_string(want) + " vertices");
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("mesh triangle list has " + std::to_string(triangles.size()) +
                                " indices, not a multiple of 3");
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] >= vertices_.size())
      throw std::invalid_argument("mesh triangle index " + std::to_string(triangles[i]) +
                                  " at position " + std::to_string(i) + " is out of range (" +
                                  std::to_string(vertices_.size()) + " vertices)");
  triangles_ = std::move(triangles);
  // The ranges were checked against the old triangle list, so they must not outlive it.
  subMeshes_.clear();
  ++version_;
}

SubMesh Mesh::subMesh(int index) const {
  if (subMeshes_.empty()) return {0, static_cast<uint32_t>(triangles_.size())};
  // Out-of-range indices are clamped: with 2 ranges, -1 gives the first and 5 the second.
  const size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), subMeshes_.size() - 1);
  return subMeshes_[i];
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    const SubMesh& s = subMeshes[i];
    // The sum is taken in 64 bits so that a large start plus count cannot wrap round and pass.
    // Ranges may overlap or leave gaps.
    if (s.indexStart % 3 != 0 || s.indexCount % 3 != 0 ||
        static_cast<uint64_t>(s.indexStart) + s.indexCount > triangles_.size())
      throw std::invalid_argument(
          "mesh submesh " + std::to_string(i) + " (indices " + std::to_string(s.indexStart) +
          " + " + std::to_string(s.indexCount) + ") is not whole triangles of the " +
          std::to_string(triangles_.size()) + " indices");
  }
  subMeshes_ = std::move(subMeshes);
  ++version_;
}

void Mesh::SetTriangleGroups(const std::vector<std::vector<uint32_t>>& groups) {
  std::vector<uint32_t> all;
  std::vector<SubMesh> ranges;
  size_t total = 0;
  for (const auto& g : groups) total += g.size();
  all.reserve(total);
  ranges.reserve(groups.size());
  for (const auto& g : groups) {
    // Checked per group, because groups of 4 and 2 indices would add up to a valid 6.
    if (g.size() % 3 != 0)
      throw std::invalid_argument("mesh triangle group " + std::to_string(ranges.size()) + " has " +
                                  std::to_string(g.size()) + " indices, not a multiple of 3");
    // Groups of 6, 0 and 3 indices give ranges {0, 6}, {6, 0} and {6, 3}; the empty one is kept so
    // that range numbers match group numbers.
    ranges.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(g.size())});
    all.insert(all.end(), g.begin(), g.end());
  }
  // The order matters: SetTriangles clears the ranges, and SetSubMeshes checks against the new
  // list.
  SetTriangles(std::move(all));
  SetSubMeshes(std::move(ranges));
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  CheckLength(normals.size(), vertices_.size(), "normals");
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  CheckLength(uv.size(), vertices_.size(), "uv");
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  CheckLength(colors.size(), vertices_.size(), "colors");
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  subMeshes_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3(0));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the area: larger faces weigh more.
    const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  for (auto& n : sum) {
    const float len = glm::length(n);
    // A vertex with no faces, or whose faces cancel out, gets straight up instead of a division by
    // zero.
    n = len > 0.f ? n / len : Vector3(0, 1, 0);
  }
  normals_ = std::move(sum);
  ++version_;
}

// New lists are built beside the old ones, which the loop still reads. Two triangles sharing an
// edge, with 4 vertices and 6 indices, become 6 vertices with indices 0 to 5. Triangle order and
// count stay the same, so submesh ranges still fit.
void Mesh::RecalculateFlatNormals() {
  std::vector<Vector3> verts;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> tris;
  verts.reserve(triangles_.size());
  normals.reserve(triangles_.size());
  tris.reserve(triangles_.size());
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const uint32_t idx[3] = {triangles_[t], triangles_[t + 1], triangles_[t + 2]};
    Vector3 n =
        glm::cross(vertices_[idx[1]] - vertices_[idx[0]], vertices_[idx[2]] - vertices_[idx[0]]);
    const float len = glm::length(n);
    n = len > 0.f ? n / len : Vector3(0, 1, 0);
    for (uint32_t i : idx) {
      tris.push_back(static_cast<uint32_t>(verts.size()));
      verts.push_back(vertices_[i]);
      normals.push_back(n);
      if (!uv_.empty()) uv.push_back(uv_[i]);
      if (!colors_.empty()) colors.push_back(colors_[i]);
    }
  }
  vertices_ = std::move(verts);
  normals_ = std::move(normals);
  uv_ = std::move(uv);
  colors_ = std::move(colors);
  triangles_ = std::move(tris);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starting from a vertex, not from zero, keeps the origin out of the box of a mesh that lies
    // away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  ++version_;
}

}  // namespace engine
