#include "platform/render/gl/RenderQueue.h"

#include <algorithm>

namespace engine {
namespace {
constexpr size_t kReservedMeshes = 1024;
constexpr size_t kReservedBillboards = 4096;
constexpr size_t kReservedUiVertices = 16384;
}  // namespace

RenderQueue::RenderQueue() {
  opaque_.reserve(kReservedMeshes);
  transparent_.reserve(kReservedMeshes / 4);
  billboards_.reserve(kReservedBillboards);
  particleBatches_.reserve(64);
  uiVertices_.reserve(kReservedUiVertices);
  uiBatches_.reserve(256);
}

void RenderQueue::Clear() {
  opaque_.clear();
  transparent_.clear();
  billboards_.clear();
  particleBatches_.clear();
  uiVertices_.clear();
  uiBatches_.clear();
  hasBackground = false;
}

void RenderQueue::AddMesh(MeshHandle mesh, const Matrix4& model, const DrawParams& params,
                          int order) {
  if (mesh == 0) return;
  auto& list = params.transparent || params.color.a < 1.f ? transparent_ : opaque_;
  list.push_back({mesh, model, params, 0.f, order});
}

Billboard* RenderQueue::AddBillboards(uint32_t count, TextureHandle texture) {
  if (count == 0) return nullptr;
  const auto first = static_cast<uint32_t>(billboards_.size());
  billboards_.resize(billboards_.size() + count);
  if (!particleBatches_.empty() && particleBatches_.back().texture == texture &&
      particleBatches_.back().first + particleBatches_.back().count == first)
    particleBatches_.back().count += count;
  else
    particleBatches_.push_back({texture, first, count});
  return billboards_.data() + first;
}

UiVertex* RenderQueue::AddUiTriangles(uint32_t vertexCount, TextureHandle texture) {
  const auto first = static_cast<uint32_t>(uiVertices_.size());
  uiVertices_.resize(uiVertices_.size() + vertexCount);
  if (!uiBatches_.empty() && uiBatches_.back().texture == texture)
    uiBatches_.back().vertexCount += vertexCount;
  else
    uiBatches_.push_back({texture, first, vertexCount});
  return uiVertices_.data() + first;
}

RenderQueue::UiMark RenderQueue::MarkUi() const {
  return {uiVertices_.size(), uiBatches_.size(),
          uiBatches_.empty() ? 0u : uiBatches_.back().vertexCount};
}

void RenderQueue::RewindUi(const UiMark& mark) {
  uiVertices_.resize(mark.vertices);
  uiBatches_.resize(mark.batches);
  if (!uiBatches_.empty()) uiBatches_.back().vertexCount = mark.lastBatchVertices;
}

void RenderQueue::AddUiQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                            TextureHandle texture) {
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  UiVertex* v = AddUiTriangles(6, texture);
  for (int i = 0; i < 6; ++i) v[i] = {corners[kOrder[i]], uvs[kOrder[i]], color};
}

void RenderQueue::Sort() {
  const Matrix4& view = camera.view;
  auto depth = [&](MeshDraw& d) {
    const Vector4 p = view * d.model[3];
    d.viewDepth = -p.z;  // the camera looks down its -Z in view space
  };
  for (auto& d : opaque_) depth(d);
  for (auto& d : transparent_) depth(d);
  std::sort(opaque_.begin(), opaque_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth < b.viewDepth; });
  std::sort(transparent_.begin(), transparent_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    return a.order != b.order ? a.order < b.order : a.viewDepth > b.viewDepth;
  });
  for (const ParticleBatch& batch : particleBatches_) {
    auto begin = billboards_.begin() + batch.first;
    std::sort(begin, begin + batch.count, [&](const Billboard& a, const Billboard& b) {
      return (view * Vector4(a.center, 1.f)).z < (view * Vector4(b.center, 1.f)).z;
    });
  }
}

}  // namespace engine
