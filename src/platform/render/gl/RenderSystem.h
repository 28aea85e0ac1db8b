// RenderSystem: at the render point of each frame, gathers what the loaded scenes show (mesh and
// sprite renderers, the background gradient, particle systems, contributed billboards, the UI
// canvases) into the frame's queue and hands it to the backend. The view is the main camera's
// (whose pose a camera brain may drive), else `view`; the light is the first live Light's, else a
// default. With the null backend nothing is gathered.
#pragma once

#include "platform/app/System.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/RenderBackend.h"
#include "platform/render/gl/RenderView.h"
#include "platform/render/gl/UiPainter.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Material;

class RenderSystem final : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Render;

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Switches to a GPU backend (owned by the window); null goes back to the built-in null one.
  void SetBackend(RenderBackend* backend);
  RenderBackend& backend() { return *backend_; }
  bool hasGpu() const { return !backend_->isNull(); }

  // The view used when no camera is tagged "MainCamera".
  RenderView view;

  // Adds a source of world draws (particle billboards, debug shapes), called in registration
  // order after the scene's renderers. Returns an id for RemoveContributor.
  using Contributor = std::function<void(RenderQueue&, GpuCache&)>;
  int AddContributor(Contributor contributor);
  void RemoveContributor(int id);

  // Maps a material to what its shader needs ("_Color", "_EMISSION" with "_EmissionColor",
  // "_SelectedColor", "_TopColor", "_BottomColor", "_MainTex", "_Cull").
  static DrawParams ParamsOf(const Material& material, GpuCache& cache);

  RenderQueue& queue() { return queue_; }
  GpuCache& cache() { return cache_; }
  uint64_t framesDrawn() const { return framesDrawn_; }

  void OnRender() override;

 private:
  void GatherMeshes();
  void GatherSprites();
  void GatherParticles();
  void SetCamera();
  void SetLight();

  Engine& engine_;
  std::unique_ptr<RenderBackend> null_;
  RenderBackend* backend_;
  GpuCache cache_;
  RenderQueue queue_;
  UiPainter uiPainter_;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  struct Entry {
    int id;
    Contributor fn;
  };
  std::vector<Entry> contributors_;
  int nextContributor_ = 1;
  std::shared_ptr<class Mesh> spriteQuad_;
  uint64_t framesDrawn_ = 0;
};

}  // namespace engine
