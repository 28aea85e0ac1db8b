/*
 * Collects one frame's draws in flat lists and puts them in drawing order. Callers append meshes,
 * billboards and UI triangles, and neighbouring appends with one texture are merged into a single
 * batch. Sort then computes depths from the camera, so the camera must be set before it runs.
 */
#include "platform/render/gl/RenderQueue.h"

#include <algorithm>

namespace engine {
namespace {
// Starting capacities, not limits: a larger frame grows the vectors, and Clear keeps the larger
// storage.
constexpr size_t kReservedMeshes = 1024;
constexpr size_t kReservedBillboards = 4096;
constexpr size_t kReservedUiVertices = 16384;
}  // namespace

RenderQueue::RenderQueue() {
  opaque_.reserve(kReservedMeshes);
  transparent_.reserve(kReservedMeshes / 4);
  billboards_.reserve(kReservedBillboards);
  particleBatches_.reserve(64);
  overlayBillboards_.reserve(kReservedBillboards / 8);
  overlayBatches_.reserve(16);
  uiVertices_.reserve(kReservedUiVertices);
  uiBatches_.reserve(256);
}

// Camera, light and the background's parameters keep their old values; only the flag that enables
// the background is reset.
void RenderQueue::Clear() {
  opaque_.clear();
  transparent_.clear();
  billboards_.clear();
  particleBatches_.clear();
  overlayBillboards_.clear();
  overlayBatches_.clear();
  uiVertices_.clear();
  uiBatches_.clear();
  hasBackground = false;
}

void RenderQueue::AddMesh(MeshHandle mesh, const Matrix4& model, const DrawParams& params,
                          int order, uint32_t firstIndex, uint32_t indexCount) {
  if (mesh == 0) return;
  // A colour alpha of 0.5 sends a draw to the transparent list even when its material is not
  // flagged transparent.
  auto& list = params.transparent || params.color.a < 1.f ? transparent_ : opaque_;
  // Counted over both lists, so no two draws of a frame share a number and the tie-breaks in Sort
  // always decide.
  const auto sequence = static_cast<uint32_t>(opaque_.size() + transparent_.size());
  list.push_back({mesh, model, params, 0.f, order, firstIndex, indexCount, sequence});
}

// The caller fills the returned slots before the next append to the same list, which may move the
// storage. Appends of 10 and then 5 with one texture become one batch of 15, sorted as a whole.
Billboard* RenderQueue::AddBillboards(uint32_t count, TextureHandle texture, bool overlay) {
  if (count == 0) return nullptr;
  auto& quads = overlay ? overlayBillboards_ : billboards_;
  auto& batches = overlay ? overlayBatches_ : particleBatches_;
  const auto first = static_cast<uint32_t>(quads.size());
  quads.resize(quads.size() + count);
  if (!batches.empty() && batches.back().texture == texture &&
      batches.back().first + batches.back().count == first)
    batches.back().count += count;
  else
    batches.push_back({texture, first, count});
  return quads.data() + first;
}

// Only the last batch can grow, which preserves submission order: textures A, B, A give three
// batches. The pointer lasts until the next UI append.
UiVertex* RenderQueue::AddUiTriangles(uint32_t vertexCount, TextureHandle texture) {
  const auto first = static_cast<uint32_t>(uiVertices_.size());
  uiVertices_.resize(uiVertices_.size() + vertexCount);
  if (!uiBatches_.empty() && uiBatches_.back().texture == texture)
    uiBatches_.back().vertexCount += vertexCount;
  else
    uiBatches_.push_back({texture, first, vertexCount});
  return uiVertices_.data() + first;
}

// The last batch's length is stored because later triangles may extend it without adding a batch.
// Marked at 12 vertices and grown to 18, it is cut back to 12 by RewindUi.
RenderQueue::UiMark RenderQueue::MarkUi() const {
  return {uiVertices_.size(), uiBatches_.size(),
          uiBatches_.empty() ? 0u : uiBatches_.back().vertexCount};
}

// The mark must come from this queue and the same frame; resizing to a mark beyond the current
// lists would add blank entries.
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
    // Column 3 of the model matrix is its translation, so a mesh is sorted by its origin, not by
    // its nearest point. A view-space z of -5 gives a depth of 5.
    const Vector4 p = view * d.model[3];
    d.viewDepth = -p.z;  // the camera looks down its -Z in view space
  };
  for (auto& d : opaque_) depth(d);
  for (auto& d : transparent_) depth(d);
  // Ties keep submission order (an in-place sort with a tie-break: no buffer, unlike a stable
  // sort, so a frame allocates nothing).
  std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    return a.viewDepth != b.viewDepth ? a.viewDepth < b.viewDepth : a.sequence < b.sequence;
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // Sorting order outranks depth: a draw of order 1 covers one of order 0 even when it lies
    // farther away.
    if (a.order != b.order) return a.order < b.order;
    return a.viewDepth != b.viewDepth ? a.viewDepth > b.viewDepth : a.sequence < b.sequence;
  });
  auto backToFront = [&](std::vector<Billboard>& quads, const std::vector<ParticleBatch>& batches) {
    for (const ParticleBatch& batch : batches) {
      auto begin = quads.begin() + batch.first;
      // Points ahead have negative z, so ascending z puts the farthest first: -9 before -2. Only
      // quads within a batch are reordered; the batches keep their sequence.
      std::sort(begin, begin + batch.count, [&](const Billboard& a, const Billboard& b) {
        return (view * Vector4(a.center, 1.f)).z < (view * Vector4(b.center, 1.f)).z;
      });
    }
  };
  backToFront(billboards_, particleBatches_);
  backToFront(overlayBillboards_, overlayBatches_);
}

}  // namespace engine
