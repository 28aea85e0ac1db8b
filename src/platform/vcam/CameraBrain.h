// CameraBrain: sits on a real camera and gives it the pose and lens of the live virtual camera.
// When the live camera changes it blends from where the camera is to the new one over
// `defaultBlend` seconds (0 cuts at once); a switch during a blend starts from the mixed state,
// so the view never jumps. The first live camera is taken at once.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RegistryList.h"
#include "platform/vcam/LensSettings.h"

namespace engine {

class Camera;
class VirtualCamera;

// How a blend moves from start to end: at an even pace, or easing in and out.
enum class CameraBlendStyle { Cut, Linear, EaseInOut };
ENGINE_ENUM(CameraBlendStyle, Cut, Linear, EaseInOut)

class CameraBrain : public Behaviour, public RegistryNode<CameraBrain> {
 public:
  ~CameraBrain() override;
  static const RegistryList<CameraBrain>& activeBrains();

  float defaultBlend = 2.f;  // seconds
  CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
  bool ignoreTimeScale = false;  // blend in real time instead of game time

  // The virtual camera the brain shows (the end of the blend while blending), or nullptr.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // 0 at a switch, 1 once the blend is done.
  float blendProgress() const;

  // Takes the live camera's state, blending as needed; the camera facility calls it each frame.
  void UpdateBrain();

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CameraBrain, defaultBlend));
    f(ENGINE_FIELD(CameraBrain, blendStyle));
    f(ENGINE_FIELD(CameraBrain, ignoreTimeScale));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  CameraState Current() const;
  void Apply(const CameraState& s);

  Ref<VirtualCamera> live_;
  bool hasLive_ = false;  // a camera was shown before (a switch from nothing is a cut)
  bool blending_ = false;
  float elapsed_ = 0.f;
  float duration_ = 0.f;
  CameraState from_;
};

}  // namespace engine
