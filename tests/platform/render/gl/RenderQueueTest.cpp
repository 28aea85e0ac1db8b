// The frame queue's drawing order: opaque draws front to back (the depth test then skips hidden
// pixels), transparent ones by sorting order and then back to front, so blending composes.
#include "platform/render/gl/RenderQueue.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine {
namespace {

Matrix4 At(float z) {
  return glm::translate(Matrix4(1.f), Vector3(0, 0, z));
}

std::vector<MeshHandle> Order(const std::vector<MeshDraw>& draws) {
  std::vector<MeshHandle> out;
  for (const MeshDraw& d : draws) out.push_back(d.mesh);
  return out;
}

TEST(RenderQueue, OpaqueFrontToBackTransparentByOrderThenBackToFront) {
  RenderQueue q;
  q.camera.view = glm::lookAt(Vector3(0, 0, -10), Vector3(0, 0, 0), Vector3(0, 1, 0));
  DrawParams opaque, glass;
  glass.transparent = true;
  DrawParams faded;
  faded.color.a = 0.5f;  // a colour with alpha below 1 blends too
  q.AddMesh(1, At(5), opaque);
  q.AddMesh(2, At(-5), opaque);
  q.AddMesh(3, At(0), opaque);
  q.AddMesh(4, At(-5), glass);
  q.AddMesh(5, At(5), faded);
  q.AddMesh(6, At(-8), glass, 1);  // nearest, but drawn after order 0
  q.AddMesh(7, At(8), glass, 1);
  q.Sort();
  EXPECT_EQ(Order(q.opaque()), (std::vector<MeshHandle>{2, 3, 1}));
  EXPECT_EQ(Order(q.transparent()), (std::vector<MeshHandle>{5, 4, 7, 6}));

  q.Clear();
  EXPECT_TRUE(q.opaque().empty());
  EXPECT_TRUE(q.transparent().empty());
}

TEST(RenderQueue, UiQuadsBatchByTextureInSubmissionOrder) {
  RenderQueue q;
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (TextureHandle t : {1u, 1u, 2u, 1u}) q.AddUiQuad(corners, uvs, Color::White(), t);
  ASSERT_EQ(q.uiBatches().size(), 3u);  // a change of texture starts a batch; order is kept
  EXPECT_EQ(q.uiBatches()[0].vertexCount, 12u);
  EXPECT_EQ(q.uiBatches()[1].texture, 2u);
  EXPECT_EQ(q.uiBatches()[2].firstVertex, 18u);
  EXPECT_EQ(q.uiVertices().size(), 24u);
}

}  // namespace
}  // namespace engine
