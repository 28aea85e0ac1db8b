#include "platform/render/gl/RenderSystem.h"

#include "platform/app/Engine.h"
#include "platform/render/Screen.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), null_(CreateNullRenderBackend()), backend_(null_.get()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(RenderBackend* backend) {
  backend_ = backend ? backend : null_.get();
}

void RenderSystem::OnRender() {
  if (backend_->isNull()) return;  // nothing is seen: skip the gathering entirely
  queue_.Clear();
  for (auto& c : contributors_) engine_.Guard(nullptr, "Render", [&] { c(queue_, *backend_); });
  backend_->Draw(queue_, Screen::width(), Screen::height());
  ++framesDrawn_;
}

ENGINE_SYSTEM(RenderSystem, 100);

}  // namespace engine
