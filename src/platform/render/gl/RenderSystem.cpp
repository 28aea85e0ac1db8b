#include "platform/render/gl/RenderSystem.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string_view>

namespace engine {
namespace {

constexpr uint64_t kSweepEveryFrames = 120;

struct Ids {
  PropertyId emissionColor = PropertyToId("_EmissionColor");
  PropertyId emission = PropertyToId("_EMISSION");
  PropertyId selected = PropertyToId("_SelectedColor");
  PropertyId top = PropertyToId("_TopColor");
  PropertyId bottom = PropertyToId("_BottomColor");
};
const Ids& ids() {
  static const Ids k;
  return k;
}

ShaderKind ShaderOf(const std::string& name) {
  struct Named {
    std::string_view name;
    ShaderKind kind;
  };
  static constexpr Named kNames[] = {
      {"Lit", ShaderKind::Lit},           {"Tile", ShaderKind::Tile},
      {"Gradient", ShaderKind::Gradient}, {"Unlit", ShaderKind::Unlit},
      {"Particle", ShaderKind::Particle}, {"UI", ShaderKind::UI}};
  for (const auto& n : kNames)
    if (n.name == name) return n.kind;
  return ShaderKind::Lit;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), null_(CreateNullRenderBackend()), backend_(null_.get()), cache_(*backend_) {}

RenderSystem::~RenderSystem() {
  cache_.Reset(*null_);
}

void RenderSystem::SetBackend(RenderBackend* backend) {
  RenderBackend* next = backend ? backend : null_.get();
  if (next == backend_) return;
  cache_.Reset(*backend_);  // frees the old backend's copies with the old backend
  backend_ = next;
  cache_.Reset(*backend_);
}

int RenderSystem::AddContributor(Contributor contributor) {
  contributors_.push_back({nextContributor_, std::move(contributor)});
  return nextContributor_++;
}

void RenderSystem::RemoveContributor(int id) {
  std::erase_if(contributors_, [id](const Entry& e) { return e.id == id; });
}

DrawParams RenderSystem::ParamsOf(const Material& m, GpuCache& cache) {
  DrawParams p;
  p.shader = ShaderOf(m.shader());
  p.color = m.color();
  p.emissionOn = m.IsKeywordEnabled(ids().emission);
  // A glowing material without its own emission colour glows in its base colour.
  p.emission = m.HasColor(ids().emissionColor) ? m.GetColor(ids().emissionColor) : p.color;
  p.selected = m.HasFloat(ids().selected) ? m.GetFloat(ids().selected) : 1.f;
  p.topColor = m.HasColor(ids().top) ? m.GetColor(ids().top) : Color::White();
  p.bottomColor = m.HasColor(ids().bottom) ? m.GetColor(ids().bottom) : Color::Black();
  if (m.mainTexture()) p.texture = cache.Get(m.mainTexture());
  p.transparent = p.shader == ShaderKind::Particle || p.shader == ShaderKind::UI;
  return p;
}

void RenderSystem::GatherMeshes() {
  RenderRegistry::meshRenderers().ForEach([&](MeshRenderer& r) {
    if (!(cullingMask_ & (1u << (r.gameObject().layer() & 31)))) return;
    const Material* m = r.materialCount() ? r.drawMaterial(0) : nullptr;
    if (!m) return;
    DrawParams params = ParamsOf(*m, cache_);
    if (params.shader == ShaderKind::Gradient) {  // the background fills the screen behind all
      queue_.hasBackground = true;
      queue_.background = params;
      return;
    }
    if (!r.filter() || !r.filter()->mesh()) return;
    queue_.AddMesh(cache_.Get(r.filter()->mesh()), r.transform().localToWorldMatrix(), params);
  });
}

void RenderSystem::GatherSprites() {
  if (RenderRegistry::spriteRenderers().size() == 0) return;
  if (!spriteQuad_) spriteQuad_ = meshes::Quad(1.f, 1.f);
  const MeshHandle quad = cache_.Get(spriteQuad_);
  RenderRegistry::spriteRenderers().ForEach([&](SpriteRenderer& r) {
    if (!(cullingMask_ & (1u << (r.gameObject().layer() & 31)))) return;
    const Sprite* s = r.sprite().get();
    if (!s) return;
    const Material* m = r.materialCount() ? r.drawMaterial(0) : nullptr;
    DrawParams p;
    p.shader = m && m->shader() != "Lit" ? ShaderOf(m->shader()) : ShaderKind::Unlit;
    p.color = r.color;
    if (m) {
      const Color c = m->color();
      p.color = {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
    }
    p.texture = cache_.Get(s->texture());
    const Rect uv = s->uvRect();
    p.uvRect = {uv.x, uv.y, uv.width, uv.height};
    if (r.flipX) p.uvRect = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (r.flipY) p.uvRect = {p.uvRect.x, uv.y + uv.height, p.uvRect.z, -uv.height};
    p.transparent = true;
    const Vector2 size = r.drawMode == SpriteDrawMode::Sliced ? r.size : s->size();
    const Vector2 pivot = s->pivot();
    // The unit quad is centred; move it so the sprite's pivot sits on the object's origin.
    const Matrix4 local =
        glm::scale(glm::translate(Matrix4(1.f),
                                  Vector3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0)),
                   Vector3(size.x, size.y, 1));
    queue_.AddMesh(quad, r.transform().localToWorldMatrix() * local, p);
  });
}

void RenderSystem::GatherParticles() {
  ParticleRegistry::systems().ForEach([&](ParticleSystem& ps) {
    if (!(cullingMask_ & (1u << (ps.gameObject().layer() & 31)))) return;
    const auto particles = ps.particles();
    if (particles.empty()) return;
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    const Matrix4& toWorld = ps.transform().localToWorldMatrix();
    // Soft round dots, blended; the particle's colour carries the look.
    Billboard* b = queue_.AddBillboards(static_cast<uint32_t>(particles.size()), 0);
    for (const Particle& p : particles) {
      b->center = local ? Vector3(toWorld * Vector4(p.position, 1.f)) : p.position;
      b->size = p.size;
      b->rotationDegrees = 0;
      b->color = p.color;
      ++b;
    }
  });
}

void RenderSystem::SetCamera() {
  const int w = Screen::width(), h = Screen::height();
  if (Camera* cam = Camera::main()) {
    queue_.camera.view = cam->worldToCameraMatrix();
    queue_.camera.projection = cam->projectionMatrix();
    queue_.camera.position = cam->transform().position();
    queue_.camera.clearColor = cam->backgroundColor;
    cullingMask_ = cam->cullingMask;
    return;
  }
  queue_.camera.view = view.ViewMatrix();
  queue_.camera.projection = view.ProjectionMatrix(h > 0 ? static_cast<float>(w) / h : 1.f);
  queue_.camera.clearColor = view.clearColor;
  queue_.camera.position = view.position;
  cullingMask_ = 0xFFFFFFFFu;
}

void RenderSystem::OnRender() {
  if (backend_->isNull()) return;  // nothing is seen: skip the gathering entirely
  queue_.Clear();
  SetCamera();
  engine_.Guard(nullptr, "Render", [&] { GatherMeshes(); });
  engine_.Guard(nullptr, "Render", [&] { GatherSprites(); });
  engine_.Guard(nullptr, "Render", [&] { GatherParticles(); });
  for (auto& c : contributors_) engine_.Guard(nullptr, "Render", [&] { c.fn(queue_, cache_); });
  if (UiSystem* ui = engine_.GetSystem<UiSystem>())
    engine_.Guard(nullptr, "Render UI",
                  [&] { uiPainter_.Paint(ui->BuildDrawList(), queue_, cache_); });
  backend_->Draw(queue_, Screen::width(), Screen::height());
  ++framesDrawn_;
  if (framesDrawn_ % kSweepEveryFrames == 0) cache_.Sweep();
}

ENGINE_SYSTEM(RenderSystem, 100);

}  // namespace engine
