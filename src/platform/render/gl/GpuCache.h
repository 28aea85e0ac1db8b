// GpuCache: the GPU copies of meshes and textures, uploaded on first use and again whenever the
// source's version grows; copies of sources that are gone are freed by a periodic sweep.
#pragma once

#include "platform/render/gl/RenderQueue.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class RenderBackend;
class Texture2D;

class GpuCache {
 public:
  explicit GpuCache(RenderBackend& backend) : backend_(&backend) {}
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Frees every copy and starts over on another backend.
  void Reset(RenderBackend& backend);

  MeshHandle Get(const std::shared_ptr<Mesh>& mesh);
  TextureHandle Get(const std::shared_ptr<Texture2D>& texture);
  // Frees the copies whose source is gone; cheap enough to call every few frames.
  void Sweep();

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    MeshHandle handle = 0;
  };
  struct TextureEntry {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    TextureHandle handle = 0;
    int width = 0, height = 0;
  };
  void Upload(const Mesh& mesh, MeshHandle handle);
  void Clear();

  RenderBackend* backend_;
  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture2D*, TextureEntry> textures_;
  std::vector<MeshVertex> vertices_;  // upload scratch, kept between uploads
};

}  // namespace engine
