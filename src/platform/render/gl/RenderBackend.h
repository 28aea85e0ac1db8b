// RenderBackend: the GPU side of the renderer (meshes, textures, one frame's queue drawn, pixels
// read back), with a null twin so that headless runs go through the same code.
#pragma once

#include "platform/render/gl/RenderQueue.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool isNull() const = 0;

  virtual MeshHandle CreateMesh() = 0;
  // Replaces the mesh's vertices and triangle indices. `faceNormals`: every triangle's corners
  // carry that triangle's own normal, so lighting per corner shades it flat.
  virtual void UploadMesh(MeshHandle mesh, std::span<const MeshVertex> vertices,
                          std::span<const uint32_t> indices, bool faceNormals = false) = 0;
  virtual void DestroyMesh(MeshHandle mesh) = 0;

  // RGBA8 pixels, rows bottom-up; `pixels` may be null for an empty texture.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* pixels,
                                      bool smooth = true) = 0;
  virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                             const uint8_t* pixels) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;

  // Draws one frame's queue into a surface of the given pixel size (the queue gets sorted).
  virtual void Draw(RenderQueue& queue, int width, int height) = 0;
  // Waits until the GPU has finished every command given so far (benchmarks).
  virtual void Finish() {}
  // Reads the last drawn frame as RGBA8, rows top-down; false when there is nothing to read.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

// Draws nothing; hands out handles so that the callers' bookkeeping is the same as with a GPU.
std::unique_ptr<RenderBackend> CreateNullRenderBackend();
// Needs a current OpenGL 3.3 core (or ES 3.0) context; throws std::runtime_error when the
// shaders cannot be built.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(bool gles = false);

}  // namespace engine
