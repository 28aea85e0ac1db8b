// VirtualCamera: a pose and lens that the real camera can take. The live virtual camera is the
// active one that became active last; a CameraBrain on the real camera follows it and blends
// between cameras when the live one changes.
//
// Framing is kept simple: with `follow` set the camera stands at the target's position plus
// `followOffset` (world axes); with `lookAt` set it turns to face that target (world up). With
// neither it keeps the pose of its own transform, which game code may move. A CameraNoise on the
// same object shakes the handed-out position without moving the transform.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RegistryList.h"
#include "platform/vcam/LensSettings.h"

namespace engine {

class CameraNoise;
class Transform;

class VirtualCamera : public Behaviour, public RegistryNode<VirtualCamera> {
 public:
  ~VirtualCamera() override;

  // The live virtual camera (the most recently activated active one), or nullptr.
  static VirtualCamera* live();
  // Every active virtual camera, oldest activation first.
  static const RegistryList<VirtualCamera>& activeCameras();
  bool isLive() const { return live() == this; }

  LensSettings lens;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vector3 followOffset{0, 0, 0};

  float orthographicSize() const { return lens.orthographicSize; }
  void SetOrthographicSize(float size) { lens.orthographicSize = size; }

  // Applies follow and look-at to the transform and works out the state handed to the brain.
  // The camera facility calls it once per frame, after LateUpdate.
  void UpdateState();
  const CameraState& state() const { return state_; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(VirtualCamera, lens));
    f(ENGINE_FIELD(VirtualCamera, follow));
    f(ENGINE_FIELD(VirtualCamera, lookAt));
    f(ENGINE_FIELD(VirtualCamera, followOffset));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class CameraNoise;
  CameraNoise* noise_ = nullptr;
  CameraState state_;
};

}  // namespace engine
