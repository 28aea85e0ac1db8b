/*
 * Implements the backend interface without a GPU: uploads and destroys do nothing, and reading
 * pixels reports failure.
 */
#include "platform/render/gl/RenderBackend.h"

namespace engine {
namespace {

class NullRenderBackend final : public RenderBackend {
 public:
  bool isNull() const override { return true; }
  // Counting starts at 1, because 0 means no mesh to the queue and an uncreated entry to the
  // cache.
  MeshHandle CreateMesh() override { return ++nextMesh_; }
  void UploadMesh(MeshHandle, std::span<const MeshVertex>, std::span<const uint32_t>,
                  bool) override {}
  void DestroyMesh(MeshHandle) override {}
  TextureHandle CreateTexture(int, int, const uint8_t*, bool) override { return ++nextTexture_; }
  void UpdateTexture(TextureHandle, int, int, int, int, const uint8_t*) override {}
  void DestroyTexture(TextureHandle) override {}
  // Sorting still happens, so view depths and draw order are filled in as the interface promises.
  void Draw(RenderQueue& queue, int, int) override { queue.Sort(); }
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

 private:
  MeshHandle nextMesh_ = 0;
  TextureHandle nextTexture_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullRenderBackend() {
  return std::make_unique<NullRenderBackend>();
}

}  // namespace engine
