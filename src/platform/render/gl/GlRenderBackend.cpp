// The OpenGL renderer: meshes in vertex arrays, textures, and one frame's queue drawn in order
// (background, opaque, transparent, particles, UI), with streaming buffers reused every frame.
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/RenderBackend.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

using gl::GlProgram;

// A slot in the mesh table. All zeros marks a freed slot, and an indexCount of 0 makes DrawMesh
// skip it. faceNormals selects the face variant of the lit programs.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool faceNormals = false;
};

// The attribute pointers set in MakeStream follow this layout; each billboard becomes six of
// these.
struct ParticleVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

constexpr int kShaderCount = gl::kSourceCount;
// A face's front is the side its first two edges' cross product points to in our left-handed world;
// the view's flip into the renderer's right-handed eye space makes those fronts clockwise on
// screen.
constexpr GLenum kFrontFace = GL_CW;
constexpr int kDotSize = 64;

// Owns the GL objects behind the integer handles given to callers. Freed slots go on free lists
// and are handed out again, so a handle kept after its destruction may later name another object.
// The current program, culling and winding are cached to avoid repeated GL calls; code that
// changes them directly must keep the cached members in step.
class GlRenderBackend final : public RenderBackend {
 public:
  explicit GlRenderBackend(bool gles) {
    for (int i = 0; i < kShaderCount; ++i) programs_[i].Build(gl::GetShaderSource(i), gles);
    glGenVertexArrays(1, &emptyVao_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Must be the first entry: handle 0 means no texture, and BindTexture falls back to this white
    // pixel.
    textures_.push_back(MakeTexture(1, 1, white, false));
    dotTexture_ = CreateTexture(kDotSize, kDotSize, SoftDot().data(), true);
    MakeStream(particleVao_, particleVbo_, true);
    MakeStream(uiVao_, uiVbo_, false);
    particleVertices_.reserve(4096 * 6);
  }

  // Needs the GL context current, and it must stay so past this body, since the programs_ member
  // deletes its programs afterwards.
  ~GlRenderBackend() override {
    for (auto& m : meshes_) FreeMesh(m);
    for (GLuint t : textures_)
      if (t) glDeleteTextures(1, &t);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
  }

  bool isNull() const override { return false; }

  MeshHandle CreateMesh() override {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // The vertex array records the attribute layout, the vertex buffer behind each attribute and
    // the index buffer binding. UploadMesh can therefore replace the data without describing the
    // layout again.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    if (!freeMeshes_.empty()) {  // reuse a freed slot so handles stay few
      const MeshHandle h = freeMeshes_.back();
      freeMeshes_.pop_back();
      meshes_[h - 1] = m;
      return h;
    }
    // Mesh handles are the slot index plus one, keeping 0 for no mesh: the first mesh is stored at
    // index 0 and gets handle 1.
    meshes_.push_back(m);
    return static_cast<MeshHandle>(meshes_.size());
  }

  void UploadMesh(MeshHandle mesh, std::span<const MeshVertex> vertices,
                  std::span<const uint32_t> indices, bool faceNormals) override {
    GpuMesh* m = Mesh(mesh);
    if (!m) return;
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);  // the array binding is not part of the vertex array
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STATIC_DRAW);
    // This writes to the index buffer remembered by the bound vertex array, so the mesh's array
    // has to be bound first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m->indexCount = static_cast<GLsizei>(indices.size());
    m->faceNormals = faceNormals;
  }

  void DestroyMesh(MeshHandle mesh) override {
    GpuMesh* m = Mesh(mesh);
    // A second destroy of the same handle stops here. Otherwise the slot would enter the free list
    // twice and two later meshes would share it.
    if (!m || !m->vao) return;
    FreeMesh(*m);
    freeMeshes_.push_back(mesh);
  }

  // Texture handles are the index itself, with no offset, because index 0 is taken by the white
  // texture from construction on.
  TextureHandle CreateTexture(int width, int height, const uint8_t* pixels, bool smooth) override {
    if (!freeTextures_.empty()) {
      const TextureHandle h = freeTextures_.back();
      freeTextures_.pop_back();
      textures_[h] = MakeTexture(width, height, pixels, smooth);
      return h;
    }
    textures_.push_back(MakeTexture(width, height, pixels, smooth));
    return static_cast<TextureHandle>(textures_.size() - 1);
  }

  void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                     const uint8_t* pixels) override {
    // Handle 0 is refused so that the shared white pixel cannot be changed; freed and unknown
    // handles are ignored.
    if (texture == 0 || texture >= textures_.size() || !textures_[texture]) return;
    glBindTexture(GL_TEXTURE_2D, textures_[texture]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }

  void DestroyTexture(TextureHandle texture) override {
    if (texture == 0 || texture >= textures_.size() || !textures_[texture]) return;
    glDeleteTextures(1, &textures_[texture]);
    // The zero makes BindTexture use white for a stale handle and stops a second destroy from
    // listing the slot twice.
    textures_[texture] = 0;
    freeTextures_.push_back(texture);
  }

  // Draws one frame in a fixed order of passes, each relying on the depth and blend state set just
  // before it. The size is kept for ReadPixels.
  void Draw(RenderQueue& queue, int width, int height) override {
    queue.Sort();
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    const Color& c = queue.camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the depth mask, so depth writes must be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // The caches are reset together with the GL state they mirror, so the frame does not depend on
    // what ran in between. A current_ of -1 forces the first Use to bind its program.
    cull_ = 0;
    mirrored_ = false;
    glFrontFace(kFrontFace);
    current_ = -1;

    if (queue.hasBackground) DrawBackground(queue.background);

    const Matrix4 viewProjection = queue.camera.projection * queue.camera.view;
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later surface at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    eye_ = queue.camera.position;
    for (const MeshDraw& d : queue.opaque()) DrawMesh(d, viewProjection, queue.light);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: source alpha 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not cut
    // out what is drawn behind them later.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : queue.transparent()) DrawMesh(d, viewProjection, queue.light);
    DrawParticles(queue.billboards(), queue.particleBatches(), queue.camera.view, viewProjection);

    // UI and overlay quads are drawn whichever way they wind, and over the scene whatever its
    // depth.
    SetCull(0, false);
    glDisable(GL_DEPTH_TEST);
    DrawUi(queue, width, height);
    DrawParticles(queue.overlayBillboards(), queue.overlayBatches(), queue.camera.view,
                  viewProjection);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  void Finish() override { glFinish(); }

  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    // No frame has been drawn yet, or the last one had no area, so there is nothing to read.
    if (width_ <= 0 || height_ <= 0) return false;
    width = width_;
    height = height_;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    rowSwap_.resize(row);
    // Rows are swapped in pairs from the outside in. With height 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {  // GL rows run bottom-up; images top-down
      uint8_t* a = rgba.data() + row * static_cast<size_t>(y);
      uint8_t* b = rgba.data() + row * static_cast<size_t>(height - 1 - y);
      std::memcpy(rowSwap_.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, rowSwap_.data(), row);
    }
    // glGetError reports recorded errors, so one still pending from an earlier call also gives
    // false.
    return glGetError() == GL_NO_ERROR;
  }

 private:
  static const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

  // Builds the default particle image: white, so the vertex colour tints it, with alpha falling
  // smoothly from the centre to zero at the inscribed circle.
  static std::vector<uint8_t> SoftDot() {
    std::vector<uint8_t> px(kDotSize * kDotSize * 4);
    for (int y = 0; y < kDotSize; ++y)
      for (int x = 0; x < kDotSize; ++x) {
        // Samples at pixel centres mapped to -1..1, so the dot is symmetric: x = 0 gives about
        // -0.984 and x = 63 about 0.984.
        const float dx = (x + 0.5f) / kDotSize * 2.f - 1.f, dy = (y + 0.5f) / kDotSize * 2.f - 1.f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // A smoothstep of t = 1 - r, that is t * t * (3 - 2t). Halfway out, t = 0.5 gives 0.25 * 2
        // = 0.5, stored as 128.
        const float a = r >= 1.f ? 0.f : (1.f - r) * (1.f - r) * (3.f - 2.f * (1.f - r));
        uint8_t* p = &px[static_cast<size_t>((y * kDotSize + x) * 4)];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
      }
    return px;
  }

  static GLuint MakeTexture(int width, int height, const uint8_t* pixels, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without a plain
    // filter the texture would be incomplete and not sample properly.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  }

  // Sets up a vertex array for particles (world, 3D positions) or UI (2D positions). Both use
  // locations 0, 1 and 2 for position, uv and colour. The buffer gets no storage here; the first
  // call to Stream allocates it.
  static void MakeStream(GLuint& vao, GLuint& vbo, bool world) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (world) {
      const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            Offset(offsetof(ParticleVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, uv)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(offsetof(ParticleVertex, color)));
    } else {
      const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
    }
    glBindVertexArray(0);
  }

  // Grows the stream buffer only when a frame needs more than any frame before.
  static void Stream(GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > capacity) {
      // Doubling leaves room to grow: from empty, 1000 bytes allocate 2000, and later uploads up
      // to 2000 reuse them. Passing null allocates without copying.
      capacity = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  // Null for handle 0 or one past the table. A freed slot still gives a pointer, to an all-zero
  // GpuMesh. The pointer is good only until meshes_ grows.
  GpuMesh* Mesh(MeshHandle h) { return h == 0 || h > meshes_.size() ? nullptr : &meshes_[h - 1]; }

  static void FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
  }

  const gl::Uniforms& Use(ShaderKind kind) { return Use(static_cast<int>(kind)); }
  // Accepts a source index, so it also reaches the face variants that have no ShaderKind. The
  // sampler is set to unit 0, the one BindTexture uses, and only after glUseProgram because
  // glUniform acts on the current program.
  const gl::Uniforms& Use(int k) {
    if (current_ != k) {
      glUseProgram(programs_[k].id());
      glUniform1i(programs_[k].uniforms().texture, 0);
      current_ = k;
    }
    return programs_[k].uniforms();
  }

  void BindTexture(TextureHandle t) {
    const GLuint id = t < textures_.size() && textures_[t] ? textures_[t] : textures_[0];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
  }

  static void SetColor(GLint at, const Color& c) {
    if (at >= 0) glUniform4f(at, c.r, c.g, c.b, c.a);
  }

  void DrawBackground(const DrawParams& p) {
    const gl::Uniforms& u = Use(ShaderKind::Gradient);
    SetColor(u.bottomColor, p.bottomColor);
    SetColor(u.topColor, p.topColor);
    // With the depth test off GL writes no depth either, so the background leaves the cleared
    // depth untouched for the scene.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A core profile refuses to draw without a vertex array, even when, as here, no attributes are
    // fed.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Culling state changes only when a draw asks for other faces or a mirrored placement (which
  // turns every face's corners the other way round on the screen).
  void SetCull(uint8_t cull, bool mirrored) {
    if (cull != cull_) {
      if (cull == 0) {
        glDisable(GL_CULL_FACE);
      } else {
        // Culling is switched on only when coming from 0; going between 1 and another non-zero
        // value changes just the culled side.
        if (cull_ == 0) glEnable(GL_CULL_FACE);
        glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
      }
      cull_ = cull;
    }
    // Winding has no effect while culling is off, so it is left alone then, and mirrored_ keeps
    // describing what GL really has.
    if (cull != 0 && mirrored != mirrored_) {
      glFrontFace(mirrored ? (kFrontFace == GL_CW ? GL_CCW : GL_CW) : kFrontFace);
      mirrored_ = mirrored;
    }
  }

  void DrawMesh(const MeshDraw& d, const Matrix4& viewProjection, const FrameLight& light) {
    const GpuMesh* m = Mesh(d.mesh);
    if (!m || m->indexCount == 0) return;
    // A negative determinant means the placement mirrors: scale (-1, 1, 1) gives -1, while (-1,
    // -1, 1) gives 1 and is just a half turn. It is computed only when faces are culled.
    SetCull(d.params.cull, d.params.cull != 0 && glm::determinant(glm::mat3(d.model)) < 0.f);
    ShaderKind kind = d.params.shader;
    // These kinds belong to the background, UI and particle passes, which do not feed mesh
    // vertices, so a mesh asking for one is drawn unlit.
    if (kind == ShaderKind::Gradient || kind == ShaderKind::UI || kind == ShaderKind::Particle)
      kind = ShaderKind::Unlit;
    const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::Tile;
    // Only Lit and Tile have a face variant, chosen when the mesh was uploaded with faceNormals;
    // other kinds use their own value as the source index.
    const int program = !lit || !m->faceNormals   ? static_cast<int>(kind)
                        : kind == ShaderKind::Lit ? gl::kFaceLitSource
                                                  : gl::kFaceTileSource;
    const gl::Uniforms& u = Use(program);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    if (u.normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
      // multiplies a normal's x by 0.5. A matrix with no inverse, such as a zero scale, gives no
      // usable normals.
      const glm::mat3 normals = glm::inverseTranspose(glm::mat3(d.model));
      glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    }
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetColor(u.color, d.params.color);
    const Vector4& r = d.params.uvRect;
    if (u.uvRect >= 0) glUniform4f(u.uvRect, r.x, r.y, r.z, r.w);
    if (lit) {
      SetColor(u.emission, d.params.emission);
      glUniform1f(u.emissionOn, d.params.emissionOn ? 1.f : 0.f);
      if (u.selected >= 0) glUniform1f(u.selected, d.params.selected);
      glUniform3f(u.lightDirection, light.direction.x, light.direction.y, light.direction.z);
      glUniform3f(u.lightColor, light.color.r, light.color.g, light.color.b);
      glUniform3f(u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
      if (u.ambientGround >= 0)
        glUniform3f(u.ambientGround, light.ambientGround.r, light.ambientGround.g,
                    light.ambientGround.b);
      glUniform3f(u.cameraPosition, eye_.x, eye_.y, eye_.z);
    }
    // Without a texture the flag is 0, and BindTexture still binds the white pixel so the sampler
    // has a complete texture.
    if (u.textured >= 0) glUniform1f(u.textured, d.params.texture ? 1.f : 0.f);
    BindTexture(d.params.texture);
    glBindVertexArray(m->vao);
    // A range past the uploaded indices (a mesh shrunk since) draws only what is there.
    const auto total = static_cast<uint32_t>(m->indexCount);
    // With 36 indices, first 30 and count 12 draw the last 6, and first 40 is cut to 36 and draws
    // none. An indexCount of 0 means everything from first on.
    const uint32_t first = std::min(d.firstIndex, total);
    const uint32_t count = d.indexCount ? std::min(d.indexCount, total - first) : total - first;
    if (count == 0) return;
    // The offset is in bytes, not indices: first 30 starts at byte 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   Offset(first * sizeof(uint32_t)));
  }

  void DrawParticles(const std::vector<Billboard>& quads, const std::vector<ParticleBatch>& batches,
                     const Matrix4& v, const Matrix4& viewProjection) {
    if (quads.empty()) return;
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, so a row is read across the columns; this makes the quads face the camera.
    const Vector3 right(v[0][0], v[1][0], v[2][0]);
    const Vector3 up(v[0][1], v[1][1], v[2][1]);
    static constexpr Vector2 kCorner[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    particleVertices_.clear();
    for (const Billboard& b : quads) {
      const float a = b.rotationDegrees * math::kDeg2Rad;
      // The half comes from the corners running from -1 to 1: a size of 2 without rotation spans 2
      // units. Stretch lengthens only the quad's own up direction, after rotation.
      const float cs = std::cos(a) * b.size * 0.5f, sn = std::sin(a) * b.size * 0.5f;
      const Vector3 r = right * cs + up * sn, u = (up * cs - right * sn) * b.stretch;
      for (const Vector2& k : kCorner)
        particleVertices_.push_back(
            {b.center + r * k.x + u * k.y, {(k.x + 1) * 0.5f, (k.y + 1) * 0.5f}, b.color});
    }
    // A frame can come here twice and overwrite the same buffer. GL runs commands in order, so the
    // first call's draws still see their own vertices.
    Stream(particleVbo_, particleCapacity_, particleVertices_.data(),
           particleVertices_.size() * sizeof(ParticleVertex));
    const gl::Uniforms& u = Use(ShaderKind::Particle);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(particleVao_);
    for (const ParticleBatch& b : batches) {
      // Handle 0 gets the soft dot here instead of the white square that BindTexture would choose.
      BindTexture(b.texture ? b.texture : dotTexture_);
      // Batches count quads, while GL counts vertices: first 10 starts at vertex 60.
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first * 6),
                   static_cast<GLsizei>(b.count * 6));
    }
  }

  void DrawUi(const RenderQueue& queue, int width, int height) {
    const auto& verts = queue.uiVertices();
    if (verts.empty()) return;
    Stream(uiVbo_, uiCapacity_, verts.data(), verts.size() * sizeof(UiVertex));
    const gl::Uniforms& u = Use(ShaderKind::UI);
    // Gives the shader the frame size in pixels, the same one used for the viewport.
    glUniform2f(u.screenSize, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(uiVao_);
    // Batches are drawn in queue order with no depth test, so later ones cover earlier ones.
    for (const UiBatch& b : queue.uiBatches()) {
      BindTexture(b.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                   static_cast<GLsizei>(b.vertexCount));
    }
  }

  std::array<GlProgram, kShaderCount> programs_;
  // Slot for handle h is h - 1; zeroed slots are listed in freeMeshes_.
  std::vector<GpuMesh> meshes_;
  std::vector<GLuint> textures_;  // index 0: white
  std::vector<MeshHandle> freeMeshes_;
  std::vector<TextureHandle> freeTextures_;
  TextureHandle dotTexture_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, uiVao_ = 0, uiVbo_ = 0;
  // Bytes allocated for each stream buffer, not the bytes in use.
  size_t particleCapacity_ = 0, uiCapacity_ = 0;
  std::vector<ParticleVertex> particleVertices_;
  std::vector<uint8_t> rowSwap_;
  // Source index of the program in use, or -1 for unknown.
  int current_ = -1;
  uint8_t cull_ = 0;
  bool mirrored_ = false;
  // Camera position of the current frame; Draw sets it before the first DrawMesh.
  Vector3 eye_{0, 0, 0};
  int width_ = 0, height_ = 0;
};

}  // namespace

// The GL context must already be current, since the constructor compiles shaders and creates
// objects; a shader that fails to build throws from here.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(bool gles) {
  return std::make_unique<GlRenderBackend>(gles);
}

}  // namespace engine
