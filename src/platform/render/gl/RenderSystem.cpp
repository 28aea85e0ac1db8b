/*
 * Turns the scene into one frame's draw list and passes it to the active backend. OnRender empties
 * the queue, sets camera and light, gathers meshes, sprites and particles, runs the contributors,
 * paints the UI and draws. The camera comes first because it also sets the culling mask that the
 * gatherers test. All of them obtain handles from one cache tied to the active backend, so
 * backends are switched through SetBackend, which empties that cache. Until one is set, the null
 * backend is active and OnRender returns at once.
 */
#include "platform/render/gl/RenderSystem.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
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
  PropertyId cull = PropertyToId("_Cull");
};
// The local static looks the ids up on the first call rather than during static initialisation.
const Ids& ids() {
  static const Ids k;
  return k;
}

// The match is exact and case-sensitive; an unknown name falls back to Lit.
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

// The cache is built from *backend_, so null_, backend_ and cache_ must stay declared in that
// order in the class.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), null_(CreateNullRenderBackend()), backend_(null_.get()), cache_(*backend_) {}

// Frees the copies through the backend in use, which must therefore still be alive, and leaves the
// cache on the null backend with nothing left to free.
RenderSystem::~RenderSystem() {
  cache_.Reset(*null_);
}

// Passing null returns to the null backend. The old backend must outlive this call, since its
// meshes and textures are destroyed here; they are uploaded again to the new one on their next
// use.
void RenderSystem::SetBackend(RenderBackend* backend) {
  RenderBackend* next = backend ? backend : null_.get();
  if (next == backend_) return;
  cache_.Reset(*backend_);  // frees the old backend's copies with the old backend
  backend_ = next;
  cache_.Reset(*backend_);
}

// Ids count upward and are not reused after a removal, so an old id cannot remove a newer
// contributor.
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
  // Only these two shaders force blending here; AddMesh also treats any colour with alpha below 1
  // as transparent.
  p.transparent = p.shader == ShaderKind::Particle || p.shader == ShaderKind::UI;
  // Clamping and then adding a half rounds to the nearest of 0, 1 and 2: 1.4 becomes 1, 1.6
  // becomes 2, and 7 is held at 2.
  if (m.HasFloat(ids().cull))
    p.cull = static_cast<uint8_t>(std::clamp(m.GetFloat(ids().cull), 0.f, 2.f) + 0.5f);
  return p;
}

// Each material draws the submesh of its index; materials past the last submesh draw the last
// one again (a second pass over the same triangles, drawn after the first).
void RenderSystem::GatherMeshes() {
  RenderRegistry::meshRenderers().ForEach([&](MeshRenderer& r) {
    // Layer n is tested against bit n of the mask: layer 3 needs the bit of value 8. The & 31
    // keeps the shift within 32 bits.
    if (!(cullingMask_ & (1u << (r.gameObject().layer() & 31)))) return;
    const size_t count = r.materialCount();
    const Material* first = count ? r.drawMaterial(0) : nullptr;
    // A renderer whose first material is a gradient contributes no mesh, only the background. With
    // several of them, the last one visited wins.
    if (first && ShaderOf(first->shader()) == ShaderKind::Gradient) {
      queue_.hasBackground = true;  // the background fills the screen behind all
      queue_.background = ParamsOf(*first, cache_);
      return;
    }
    const Mesh* mesh = r.mesh();
    if (!mesh || count == 0) return;
    const MeshHandle handle = cache_.Get(r.filter()->mesh());
    const Matrix4& model = r.transform().localToWorldMatrix();
    for (size_t i = 0; i < count; ++i) {
      const Material* m = r.drawMaterial(i);
      // A missing material skips its own submesh only; the index i still pairs later materials
      // with theirs.
      if (!m) continue;
      const SubMesh sub = mesh->subMesh(static_cast<int>(i));
      if (sub.indexCount == 0) continue;
      queue_.AddMesh(handle, model, ParamsOf(*m, cache_), r.sortingOrder, sub.indexStart,
                     sub.indexCount);
    }
  });
}

void RenderSystem::GatherSprites() {
  if (RenderRegistry::spriteRenderers().size() == 0) return;
  // All sprites share this unit quad, made once; size, position and texture region come from each
  // draw's matrix and uvRect.
  if (!spriteQuad_) spriteQuad_ = meshes::Quad(1.f, 1.f);
  const MeshHandle quad = cache_.Get(spriteQuad_);
  RenderRegistry::spriteRenderers().ForEach([&](SpriteRenderer& r) {
    if (!(cullingMask_ & (1u << (r.gameObject().layer() & 31)))) return;
    const Sprite* s = r.sprite().get();
    if (!s) return;
    const Material* m = r.materialCount() ? r.drawMaterial(0) : nullptr;
    DrawParams p;
    // Sprites are unlit by default: having no material, or one with the shader "Lit", gives Unlit,
    // while other names go through ShaderOf.
    p.shader = m && m->shader() != "Lit" ? ShaderOf(m->shader()) : ShaderKind::Unlit;
    p.color = r.color;
    if (m) {
      const Color c = m->color();
      p.color = {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
    }
    p.texture = cache_.Get(s->texture());
    p.transparent = true;
    // Flips mirror the drawing about the object's origin, where the sprite's pivot sits.
    const Matrix4 world = glm::scale(r.transform().localToWorldMatrix(),
                                     Vector3(r.flipX ? -1.f : 1.f, r.flipY ? -1.f : 1.f, 1.f));
    const bool sliced = r.drawMode == SpriteDrawMode::Sliced;
    const Vector2 size = sliced ? r.size : s->size();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size (2, 1) puts the corner at
    // (-1, -0.5).
    const Vector2 origin = -s->pivot() * size;  // lower-left corner, object units
    const Rect uv = s->uvRect();
    // One quad for a simple sprite; nine for a sliced one, whose borders keep their size.
    float xs[4] = {0, 0, 1, 1}, ys[4] = {0, 0, 1, 1}, us[4], vs[4];
    int cells = 1;
    if (sliced && s->border() != Vector4(0)) {
      const Vector4 b = s->border() / s->pixelsPerUnit();  // left, bottom, right, top
      // Borders shrink only when both do not fit. With borders of 1 on each side, a width of 4
      // gives kx 1 and cuts at 0.25 and 0.75; a width of 1 gives kx 0.5, and both cuts meet at
      // 0.5.
      const float kx = std::min(1.f, size.x / std::max(1e-6f, b.x + b.z));
      const float ky = std::min(1.f, size.y / std::max(1e-6f, b.y + b.w));
      xs[1] = b.x * kx / size.x;
      xs[2] = 1.f - b.z * kx / size.x;
      ys[1] = b.y * ky / size.y;
      ys[2] = 1.f - b.w * ky / size.y;
      // Texture cuts are fractions of the sprite's rect and ignore the shrinking above: a border
      // of 8 in a rect 32 wide is 0.25. With uv.x 0.5 and uv.width 0.25, that cut lands at 0.5625.
      const Vector4 f = s->border() / Vector4(s->rect().width, s->rect().height, s->rect().width,
                                              s->rect().height);
      const float uf[4] = {0, f.x, 1.f - f.z, 1}, vf[4] = {0, f.y, 1.f - f.w, 1};
      for (int i = 0; i < 4; ++i) {
        us[i] = uv.x + uv.width * uf[i];
        vs[i] = uv.y + uv.height * vf[i];
      }
      cells = 3;
    } else {
      // A simple sprite uses just the first two entries of each array, spanning the full size and
      // the full texture region.
      xs[1] = 1;
      ys[1] = 1;
      us[0] = uv.x;
      us[1] = uv.xMax();
      vs[0] = uv.y;
      vs[1] = uv.yMax();
    }
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        const int i1 = cells == 1 ? 1 : i + 1, j1 = cells == 1 ? 1 : j + 1;
        const float w = (xs[i1] - xs[i]) * size.x, h = (ys[j1] - ys[j]) * size.y;
        // Cells without area are dropped, such as the middle column when the borders take up the
        // whole width.
        if (w <= 0 || h <= 0) continue;
        // The unit quad is centred on its origin: move it to the middle of its cell.
        const Vector3 centre(origin.x + (xs[i] + xs[i1]) * 0.5f * size.x,
                             origin.y + (ys[j] + ys[j1]) * 0.5f * size.y, 0);
        p.uvRect = {us[i], vs[j], us[i1] - us[i], vs[j1] - vs[j]};
        // Scale applies first, then the move to the cell's centre, and last the object's own
        // transform with its flips.
        const Matrix4 local = glm::scale(glm::translate(Matrix4(1.f), centre), Vector3(w, h, 1));
        queue_.AddMesh(quad, world * local, p, r.sortingOrder);
      }
  });
}

void RenderSystem::GatherParticles() {
  ParticleRegistry::systems().ForEach([&](ParticleSystem& ps) {
    if (!(cullingMask_ & (1u << (ps.gameObject().layer() & 31)))) return;
    // The early return below also ensures that AddBillboards gets a count above zero and so
    // returns a real pointer.
    const auto particles = ps.particles();
    if (particles.empty()) return;
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    const Matrix4& toWorld = ps.transform().localToWorldMatrix();
    // The system's sprite, or soft round dots; blended, tinted by each particle's colour.
    const TextureHandle texture = ps.sprite ? cache_.Get(ps.sprite->texture()) : 0;
    Billboard* b =
        queue_.AddBillboards(static_cast<uint32_t>(particles.size()), texture, ps.overUi);
    for (const Particle& p : particles) {
      // Billboards are in world space, so only locally simulated positions need the transform.
      // Size and rotation are copied unchanged in both cases.
      b->center = local ? Vector3(toWorld * Vector4(p.position, 1.f)) : p.position;
      b->size = p.size;
      b->rotationDegrees = p.rotation;
      b->color = p.color;
      b->stretch = p.stretch;
      ++b;
    }
  });
}

void RenderSystem::SetLight() {
  Light* sun = Light::main();
  if (!sun) {
    // Queue.Clear leaves the light alone, so without this reset the last sun would go on lighting
    // a scene that has none.
    queue_.light = FrameLight{};
    return;
  }
  // Intensity scales only the direct colour; both ambient colours are passed on as they are.
  const float k = sun->intensity;
  queue_.light.direction = sun->transform().forward();
  queue_.light.color = {sun->color.r * k, sun->color.g * k, sun->color.b * k, 1.f};
  queue_.light.ambient = sun->ambientSky;
  queue_.light.ambientGround = sun->ambientGround;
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
  // Without a main camera the system's own view is used and every layer is drawn. The aspect falls
  // back to 1 when the height is 0, which avoids a division by zero.
  queue_.camera.view = view.ViewMatrix();
  queue_.camera.projection = view.ProjectionMatrix(h > 0 ? static_cast<float>(w) / h : 1.f);
  queue_.camera.clearColor = view.clearColor;
  queue_.camera.position = view.position;
  cullingMask_ = 0xFFFFFFFFu;
}

void RenderSystem::OnRender() {
  // Frames on the null backend are not counted either, so they trigger no sweep.
  if (backend_->isNull()) return;  // nothing is seen: skip the gathering entirely
  queue_.Clear();
  SetCamera();
  SetLight();
  engine_.Guard(nullptr, "Render", [&] { GatherMeshes(); });
  engine_.Guard(nullptr, "Render", [&] { GatherSprites(); });
  engine_.Guard(nullptr, "Render", [&] { GatherParticles(); });
  // Contributors run after the scene and before the UI, so any UI triangles they add are drawn
  // beneath those of the UI system.
  for (auto& c : contributors_) engine_.Guard(nullptr, "Render", [&] { c.fn(queue_, cache_); });
  if (UiSystem* ui = engine_.Find<UiSystem>())
    engine_.Guard(nullptr, "Render UI",
                  [&] { uiPainter_.Paint(ui->BuildDrawList(), queue_, cache_); });
  backend_->Draw(queue_, Screen::width(), Screen::height());
  ++framesDrawn_;
  // Sweeping on frames 120, 240 and so on spares the other frames a walk over every cached entry.
  if (framesDrawn_ % kSweepEveryFrames == 0) cache_.Sweep();
}

ENGINE_SYSTEM(RenderSystem);

}  // namespace engine
