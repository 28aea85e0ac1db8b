// LensSettings: what a virtual camera hands the real camera besides its pose.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"

namespace engine {

struct LensSettings {
  float fieldOfView = 60.f;      // vertical, degrees; used by perspective cameras
  float orthographicSize = 5.f;  // half the view height in world units; used by orthographic ones
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;

  static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
    return {math::Lerp(a.fieldOfView, b.fieldOfView, t),
            math::Lerp(a.orthographicSize, b.orthographicSize, t),
            math::Lerp(a.nearClipPlane, b.nearClipPlane, t),
            math::Lerp(a.farClipPlane, b.farClipPlane, t)};
  }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LensSettings, fieldOfView));
    f(ENGINE_FIELD(LensSettings, orthographicSize));
    f(ENGINE_FIELD(LensSettings, nearClipPlane));
    f(ENGINE_FIELD(LensSettings, farClipPlane));
  }
};

// A camera's pose and lens at one moment: what a virtual camera wants and what a blend mixes.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  LensSettings lens;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            LensSettings::Lerp(a.lens, b.lens, t)};
  }
};

}  // namespace engine
