#include "platform/render/gl/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 RenderView::ViewMatrix() const {
  // The world looks along +Z; view space along -Z, so the camera's own axes get Z mirrored.
  const Matrix4 world = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
  return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 RenderView::ProjectionMatrix(float aspect) const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(fieldOfView * math::kDeg2Rad, aspect, nearClip, farClip);
}

}  // namespace engine
