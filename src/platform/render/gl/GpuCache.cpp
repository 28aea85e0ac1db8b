/*
 * Keeps one GPU copy per mesh or texture, keyed by the source object's address, and hands out its
 * handle. Each Get compares the entry with the live source and uploads again when the version
 * differs, the old source has died or, for a texture, the size has changed. Every handle belongs
 * to the backend the cache currently points at, so it must still exist whenever entries are freed,
 * the destructor included.
 */
#include "platform/render/gl/GpuCache.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/RenderBackend.h"

#include <cmath>

namespace engine {

GpuCache::~GpuCache() {
  Clear();
}

// The order matters: Clear must run while backend_ still names the backend that issued the
// handles.
void GpuCache::Reset(RenderBackend& backend) {
  Clear();
  backend_ = &backend;
}

void GpuCache::Clear() {
  for (auto& [key, e] : meshes_) backend_->DestroyMesh(e.handle);
  for (auto& [key, e] : textures_) backend_->DestroyTexture(e.handle);
  meshes_.clear();
  textures_.clear();
}

namespace {

// Whether every triangle's corners carry the triangle's own normal (either side), so the mesh
// looks the same lit per corner as lit per pixel with flat shading.
bool HasFaceNormals(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  // Equal sizes also let one vertex index address both arrays in the loop below.
  if (n.size() != v.size() || t.empty()) return false;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const float length = glm::length(face);
    if (length < 1e-12f) continue;  // a degenerate triangle shows nothing
    const Vector3 unit = face / length;
    // 0.999 is the cosine of about 2.6 degrees, and fabs accepts a normal on either side. Stored
    // normals must have unit length: one of length 0.5 gives at most 0.5 and fails.
    for (size_t k = 0; k < 3; ++k)
      if (std::fabs(glm::dot(unit, n[t[i + k]])) < 0.999f) return false;
  }
  return true;
}

}  // namespace

void GpuCache::Upload(const Mesh& mesh, MeshHandle handle) {
  const auto& pos = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  vertices_.resize(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    vertices_[i].position = pos[i];
    // Missing normals become straight up and missing UVs zero, so every slot of the reused scratch
    // buffer is overwritten.
    vertices_[i].normal = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
    vertices_[i].uv = i < uv.size() ? uv[i] : Vector2(0, 0);
  }
  backend_->UploadMesh(handle, vertices_, mesh.triangles(), HasFaceNormals(mesh));
}

MeshHandle GpuCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return 0;
  // On first sight operator[] adds an entry with handle 0, which the test below reads as not yet
  // created.
  MeshEntry& e = meshes_[mesh.get()];
  // An entry whose source died may be found again by a new mesh at the same address.
  if (e.handle == 0 || e.source.expired() || e.version != mesh->version()) {
    if (e.handle == 0) e.handle = backend_->CreateMesh();
    Upload(*mesh, e.handle);
    e.source = mesh;
    e.version = mesh->version();
  }
  return e.handle;
}

TextureHandle GpuCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return 0;
  TextureEntry& e = textures_[texture.get()];
  // A texture of unchanged size is updated in place and keeps its handle; another size needs a new
  // texture.
  const bool sameSize = e.width == texture->width() && e.height == texture->height();
  if (e.handle == 0 || e.source.expired() || !sameSize) {
    if (e.handle) backend_->DestroyTexture(e.handle);
    e.handle = backend_->CreateTexture(texture->width(), texture->height(), texture->data().data(),
                                       texture->filterMode == FilterMode::Bilinear);
    e.width = texture->width();
    e.height = texture->height();
  } else if (e.version != texture->version()) {
    backend_->UpdateTexture(e.handle, 0, 0, e.width, e.height, texture->data().data());
  }
  e.source = texture;
  e.version = texture->version();
  return e.handle;
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      backend_->DestroyMesh(it->second.handle);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      backend_->DestroyTexture(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
