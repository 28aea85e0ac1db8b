// Camera: a view of the scene (perspective or orthographic) and the conversions between world
// points, screen pixels and rays. Screen points are in pixels with the origin at the bottom
// left, over the engine's Screen size; their z is the depth in world units along the camera's
// forward axis. The camera looks along its object's +Z with +Y up.
#pragma once

#include "platform/data/Fields.h"
#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RegistryList.h"

#include <cstdint>

namespace engine {

inline constexpr const char* kMainCameraTag = "MainCamera";

// Extra buffers a camera renders for effects that read scene depth; bits may be combined.
enum DepthTextureMode : uint32_t {
  kDepthTextureNone = 0,
  kDepthTextureDepth = 1u << 0,
  kDepthTextureDepthNormals = 1u << 1,
};

// What a camera clears before it draws: the background colour (and depth), depth only, nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };
ENGINE_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)

class Camera : public Behaviour, public RegistryNode<Camera> {
 public:
  ~Camera() override;

  // The first live camera whose object is tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every live camera, in the order they became live.
  static const RegistryList<Camera>& allCameras();

  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees (perspective)
  float orthographicSize = 5.f;  // half the view height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  uint32_t depthTextureMode = kDepthTextureNone;
  float depth = 0.f;                   // draw order: lower first
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn

  // Width over height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World to the camera's eye space, in the renderer's convention (looking along -Z).
  Matrix4 worldToCameraMatrix() const;
  // Eye space to clip space, for the current screen size.
  Matrix4 projectionMatrix() const;

  // World point to screen pixels (x, y) and depth along the camera's forward axis (z).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels (x, y) at depth z to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The ray from the near plane through a screen pixel, away from the camera.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen)); }
  // Viewport points run from (0, 0) bottom left to (1, 1) top right.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Camera, orthographic));
    f(ENGINE_FIELD(Camera, fieldOfView));
    f(ENGINE_FIELD(Camera, orthographicSize));
    f(ENGINE_FIELD(Camera, nearClipPlane));
    f(ENGINE_FIELD(Camera, farClipPlane));
    f(ENGINE_FIELD(Camera, backgroundColor));
    f(ENGINE_FIELD(Camera, clearFlags));
    f(ENGINE_FIELD(Camera, depthTextureMode));
    f(ENGINE_FIELD(Camera, depth));
    f(ENGINE_FIELD(Camera, cullingMask));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  // Viewport (0..1) at depth z to a world point.
  Vector3 ViewportToWorld(float vx, float vy, float z) const;
};

}  // namespace engine
