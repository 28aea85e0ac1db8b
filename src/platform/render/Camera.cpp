/*
 * Keeps a list of the enabled cameras and converts points between world space, the viewport and
 * screen pixels. Enabling links a camera, disabling or destroying it unlinks it, and the main
 * camera is found by walking that list. World points pass through the view and projection matrices
 * to the viewport and are then scaled to pixels. The way back skips the matrices and rebuilds the
 * point from the same lens fields, so a change to the projection must be made in both places.
 */
#include "platform/render/Camera.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

RegistryList<Camera>& Cameras() {
  static RegistryList<Camera> list;
  return list;
}

// Our eye space looks along +Z; the renderer's looks along -Z.
const Matrix4 kFlipZ = glm::scale(Matrix4(1.f), Vector3(1, 1, -1));

}  // namespace

Camera::~Camera() {
  Cameras().Unlink(*this);
}

Camera* Camera::main() {
  for (Camera* c = Cameras().first(); c; c = c->RegistryNode<Camera>::next())
    if (c->enabled() && c->gameObject().CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

const RegistryList<Camera>& Camera::allCameras() {
  return Cameras();
}

void Camera::EngineEnable() {
  // Linked before the base class runs, so code it calls already finds this camera in the list;
  // EngineDisable likewise unlinks first.
  Cameras().Link(*this);
  Behaviour::EngineEnable();
}

void Camera::EngineDisable() {
  Cameras().Unlink(*this);
  Behaviour::EngineDisable();
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // The pose without scale: a scaled camera object does not stretch the view.
  const Transform& t = transform();
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(glm::normalize(t.rotation()));
  // The flip is applied after the inverse, so a point 10 units ahead ends up at z = -10.
  return kFlipZ * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return glm::ortho(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.f);
  const Vector4 clip = projectionMatrix() * eye;
  // In perspective, w is 0 for a point in the camera's own plane; the tiny value avoids dividing
  // by zero.
  const float w = clip.w != 0.f ? clip.w : 1e-20f;
  // Negating z undoes the flip: depth is positive ahead, negative behind.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()),
                 v.z);
}

Vector3 Camera::ViewportToWorld(float vx, float vy, float z) const {
  // The point at depth z on the line through the viewport point: lateral offsets grow with
  // depth in perspective and stay fixed in orthographic views.
  const float nx = vx * 2.f - 1.f, ny = vy * 2.f - 1.f;
  float halfW, halfH;
  if (orthographic) {
    halfH = orthographicSize;
    halfW = orthographicSize * aspect();
  } else {
    // With a 60 degree field of view and z = 10, halfH is 10 * tan(30 degrees) = 5.77; at aspect 2
    // halfW is 11.55, so vx = 1 lands 11.55 units to the right and vx = 0.5 on the axis.
    halfH = z * std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    halfW = halfH * aspect();
  }
  const Transform& t = transform();
  const Quaternion r = glm::normalize(t.rotation());
  return t.position() + r * Vector3(nx * halfW, ny * halfH, z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return ViewportToWorld(viewport.x, viewport.y, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return ViewportToWorld(w > 0 ? screen.x / w : 0.f, h > 0 ? screen.y / h : 0.f, screen.z);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float vx = w > 0 ? screen.x / w : 0.f, vy = h > 0 ? screen.y / h : 0.f;
  // Both points share one viewport position, so in perspective the ray's line passes through the
  // camera's position, and in orthographic views it runs parallel to the forward axis.
  const Vector3 nearPoint = ViewportToWorld(vx, vy, nearClipPlane);
  const Vector3 farPoint = ViewportToWorld(vx, vy, farClipPlane);
  return Ray(nearPoint, farPoint - nearPoint);
}

ENGINE_REGISTER(Camera);

}  // namespace engine
