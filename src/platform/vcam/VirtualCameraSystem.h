// VirtualCameraSystem: after LateUpdate each frame, brings every active virtual camera up to date
// with its targets and lets every brain take the live one.
#pragma once

#include "platform/app/System.h"

namespace engine {

class Engine;

class VirtualCameraSystem final : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::VirtualCameras;
  explicit VirtualCameraSystem(Engine&) {}
  void OnAfterLateUpdate() override;
};

}  // namespace engine
