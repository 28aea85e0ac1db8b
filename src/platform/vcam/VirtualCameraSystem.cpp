/*
 * Updates the cameras before the brains, because a brain reads the state its camera works out in
 * the first pass.
 */
#include "platform/vcam/VirtualCameraSystem.h"

#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void VirtualCameraSystem::OnAfterLateUpdate() {
  VirtualCamera::activeCameras().ForEach([](VirtualCamera& c) { c.UpdateState(); });
  CameraBrain::activeBrains().ForEach([](CameraBrain& b) { b.UpdateBrain(); });
}

ENGINE_SYSTEM(VirtualCameraSystem);

}  // namespace engine
