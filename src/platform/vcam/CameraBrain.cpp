/*
 * Copies or blends the live virtual camera's state onto the transform and Camera of its own
 * object. UpdateBrain compares the live camera with the one it showed last; on a change it
 * captures the current pose and lens as the blend's start, then mixes towards the target in later
 * calls. Enabling and disabling keep the list of active brains current. The target's state is read
 * anew in each call, so a blend follows a moving target, and that state must be up to date before
 * UpdateBrain runs.
 */
#include "platform/vcam/CameraBrain.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {
namespace {

RegistryList<CameraBrain>& Brains() {
  static RegistryList<CameraBrain> list;
  return list;
}

// EaseInOut has zero slope at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, t = 0.5 gives 0.5.
float Shape(CameraBlendStyle style, float t) {
  if (style == CameraBlendStyle::EaseInOut) return t * t * (3.f - 2.f * t);
  return t;
}

}  // namespace

CameraBrain::~CameraBrain() {
  Brains().Unlink(*this);
}

const RegistryList<CameraBrain>& CameraBrain::activeBrains() {
  return Brains();
}

void CameraBrain::EngineEnable() {
  Brains().Link(*this);
  Behaviour::EngineEnable();
}

void CameraBrain::EngineDisable() {
  Brains().Unlink(*this);
  Behaviour::EngineDisable();
}

float CameraBrain::blendProgress() const {
  // With no blend running the progress counts as complete; the second test also keeps the division
  // below away from zero.
  if (!blending_ || duration_ <= 0.f) return 1.f;
  return math::Clamp01(elapsed_ / duration_);
}

CameraState CameraBrain::Current() const {
  CameraState s;
  const Transform& t = transform();
  s.position = t.position();
  s.rotation = glm::normalize(t.rotation());
  // Without a Camera on the object the lens keeps the LensSettings defaults.
  if (const Camera* cam = GetComponent<Camera>()) {
    s.lens.fieldOfView = cam->fieldOfView;
    s.lens.orthographicSize = cam->orthographicSize;
    s.lens.nearClipPlane = cam->nearClipPlane;
    s.lens.farClipPlane = cam->farClipPlane;
  }
  return s;
}

void CameraBrain::Apply(const CameraState& s) {
  // An unchanged pose is not written, so facilities that watch transforms see no move.
  Transform& t = transform();
  if (t.position() != s.position || t.rotation() != s.rotation)
    t.SetPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->fieldOfView = s.lens.fieldOfView;
    cam->orthographicSize = s.lens.orthographicSize;
    cam->nearClipPlane = s.lens.nearClipPlane;
    cam->farClipPlane = s.lens.farClipPlane;
  }
}

void CameraBrain::UpdateBrain() {
  VirtualCamera* target = VirtualCamera::live();
  if (target != live_.get()) {
    // hasLive_ stays set once a camera was shown, so one that arrives after a gap with nothing
    // live blends from the pose left behind.
    const bool blend =
        hasLive_ && target && defaultBlend > 0.f && blendStyle != CameraBlendStyle::Cut;
    // Starting from the camera's own state makes a switch during a blend continue smoothly.
    from_ = Current();
    blending_ = blend;
    // Time is added only from the next call on, so the call that starts a blend applies from_
    // unchanged.
    elapsed_ = 0.f;
    // The length is copied here, so changing defaultBlend affects the next blend and not the
    // running one.
    duration_ = defaultBlend;
    live_ = target;
    if (target) hasLive_ = true;
  } else if (blending_) {
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  }
  if (!target) return;  // nothing live: the camera keeps its last pose
  if (!blending_) {
    Apply(target->state());
    return;
  }
  const float t = blendProgress();
  Apply(CameraState::Lerp(from_, target->state(), Shape(blendStyle, t)));
  // Checked after Apply, so the last mix has weight 1 and later calls take the target's state
  // directly.
  if (t >= 1.f) blending_ = false;
}

ENGINE_REGISTER(CameraBrain);

}  // namespace engine
