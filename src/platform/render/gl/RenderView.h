// RenderView: where the frame is seen from: the main camera's pose and lens, and the clear colour.
#pragma once

#include "platform/math/Math.h"

namespace engine {

struct RenderView {
  Vector3 position{0, 6, -10};
  Quaternion rotation = math::Euler(30, 0, 0);
  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees
  float orthographicSize = 5.f;  // half the visible height, world units
  float nearClip = 0.3f;
  float farClip = 1000.f;
  Color clearColor{0.1f, 0.1f, 0.12f, 1.f};

  // World to view space (the camera looks along view -Z) and the projection for an aspect ratio.
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
