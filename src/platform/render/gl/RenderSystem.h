// RenderSystem: at the render point of each frame, gathers what the loaded scenes show into the
// frame's queue and hands it to the backend (a null one when there is no window).
#pragma once

#include "platform/app/System.h"
#include "platform/render/gl/RenderBackend.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class RenderSystem final : public System {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Switches to a GPU backend (owned by the window); null goes back to the built-in null one.
  void SetBackend(RenderBackend* backend);
  RenderBackend& backend() { return *backend_; }
  bool hasGpu() const { return !backend_->isNull(); }

  // Adds a source of draws, called in registration order after the scene's own renderers.
  using Contributor = std::function<void(RenderQueue&, RenderBackend&)>;
  void AddContributor(Contributor contributor) { contributors_.push_back(std::move(contributor)); }

  RenderQueue& queue() { return queue_; }
  uint64_t framesDrawn() const { return framesDrawn_; }

  void OnRender() override;

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> null_;
  RenderBackend* backend_;
  RenderQueue queue_;
  std::vector<Contributor> contributors_;
  uint64_t framesDrawn_ = 0;
};

}  // namespace engine
