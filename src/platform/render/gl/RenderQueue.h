// RenderQueue: one frame's draw list (meshes, billboards, UI triangles), reused frame to frame and
// sorted for drawing: opaque front to back, transparent by sorting order and then back to front,
// UI in submission order.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// The shader programs of the forward renderer.
enum class ShaderKind : uint8_t { Lit, Tile, Gradient, Unlit, Particle, UI };

using MeshHandle = uint32_t;     // 0: none
using TextureHandle = uint32_t;  // 0: plain white

struct MeshVertex {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0, 0};
};

// What a material tells its shader.
struct DrawParams {
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  Color emission = Color::Black();
  bool emissionOn = false;             // the "_EMISSION" keyword
  float selected = 1.f;                // "_SelectedColor": 1 normal, toward 0 darker
  Color topColor = Color::White();     // "_TopColor"
  Color bottomColor = Color::Black();  // "_BottomColor"
  TextureHandle texture = 0;
  Vector4 uvRect{0, 0, 1, 1};  // x, y, width, height of the texture region
  bool transparent = false;
  // Faces not drawn ("_Cull": 0 none, 1 front faces, 2 back faces). A face's front is the side
  // its first two edges' cross product points to; closed meshes may skip their backs.
  uint8_t cull = 0;
};

struct MeshDraw {
  MeshHandle mesh = 0;
  Matrix4 model{1.f};
  DrawParams params;
  float viewDepth = 0;  // distance along the view direction, filled by the queue
  int order = 0;        // transparent draws: lower orders first, then back to front
  // The index range drawn (a submesh); a count of 0 draws every index of the mesh.
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Submission order: draws at one depth keep it, so a renderer's later materials draw over its
  // earlier ones on the same triangles.
  uint32_t sequence = 0;
};

// One camera-facing quad of a particle effect, in world space.
struct Billboard {
  Vector3 center{0, 0, 0};
  float size = 1.f;
  float rotationDegrees = 0;
  Color color = Color::White();
  float stretch = 1.f;  // height over width
};

// A UI vertex in screen pixels (origin bottom-left).
struct UiVertex {
  Vector2 position{0, 0};
  Vector2 uv{0, 0};
  Color color = Color::White();
};

// A run of UI triangles drawn with one texture.
struct UiBatch {
  TextureHandle texture = 0;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

struct ParticleBatch {
  TextureHandle texture = 0;  // 0: the built-in soft round dot
  uint32_t first = 0;
  uint32_t count = 0;
};

struct FrameCamera {
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Vector3 position{0, 0, 0};  // world space, for facing normals toward the eye
  Color clearColor{0.1f, 0.1f, 0.12f, 1.f};
};

struct FrameLight {
  Vector3 direction{-0.3f, -1.f, 0.45f};  // the way the light travels
  Color color{1.f, 0.97f, 0.92f, 1.f};
  Color ambient{0.38f, 0.4f, 0.46f, 1.f};        // on faces turned up
  Color ambientGround{0.38f, 0.4f, 0.46f, 1.f};  // on faces turned down
};

class RenderQueue {
 public:
  RenderQueue();

  // Starts a frame: empties the lists, keeping their storage.
  void Clear();

  FrameCamera camera;
  FrameLight light;
  // Drawn first, full screen, when set (the background gradient).
  bool hasBackground = false;
  DrawParams background;

  // Draws `indexCount` indices of the mesh from `firstIndex` (0: all of them).
  void AddMesh(MeshHandle mesh, const Matrix4& model, const DrawParams& params, int order = 0,
               uint32_t firstIndex = 0, uint32_t indexCount = 0);
  // Appends billboards of one effect; they are sorted with each other back to front. Overlay
  // billboards are drawn after the UI, over it (a celebration over a result panel).
  Billboard* AddBillboards(uint32_t count, TextureHandle texture, bool overlay = false);
  // Appends a quad (two triangles); corners bottom-left, bottom-right, top-right, top-left.
  void AddUiQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                 TextureHandle texture);
  // Appends raw UI triangles (a multiple of three vertices).
  UiVertex* AddUiTriangles(uint32_t vertexCount, TextureHandle texture);
  // A point in the UI lists, and a return to it (everything appended since is dropped).
  struct UiMark {
    size_t vertices = 0, batches = 0;
    uint32_t lastBatchVertices = 0;
  };
  UiMark MarkUi() const;
  void RewindUi(const UiMark& mark);

  // Computes view depths and sorts; the backend calls it before drawing.
  void Sort();

  const std::vector<MeshDraw>& opaque() const { return opaque_; }
  const std::vector<MeshDraw>& transparent() const { return transparent_; }
  const std::vector<Billboard>& billboards() const { return billboards_; }
  const std::vector<ParticleBatch>& particleBatches() const { return particleBatches_; }
  const std::vector<Billboard>& overlayBillboards() const { return overlayBillboards_; }
  const std::vector<ParticleBatch>& overlayBatches() const { return overlayBatches_; }
  const std::vector<UiVertex>& uiVertices() const { return uiVertices_; }
  const std::vector<UiBatch>& uiBatches() const { return uiBatches_; }

 private:
  std::vector<MeshDraw> opaque_;
  std::vector<MeshDraw> transparent_;
  std::vector<Billboard> billboards_;
  std::vector<ParticleBatch> particleBatches_;
  std::vector<Billboard> overlayBillboards_;
  std::vector<ParticleBatch> overlayBatches_;
  std::vector<UiVertex> uiVertices_;
  std::vector<UiBatch> uiBatches_;
};

}  // namespace engine
