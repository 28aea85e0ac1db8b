#include "platform/vcam/VirtualCamera.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraNoise.h"

namespace engine {
namespace {

RegistryList<VirtualCamera>& Cameras() {
  static RegistryList<VirtualCamera> list;
  return list;
}

// Below this distance a look-at target sits on the camera and gives no direction.
constexpr float kMinLookDistance = 1e-6f;

}  // namespace

VirtualCamera::~VirtualCamera() {
  Cameras().Unlink(*this);
}

VirtualCamera* VirtualCamera::live() {
  // The list appends on activation, so its last entry is the most recently activated.
  VirtualCamera* last = nullptr;
  for (VirtualCamera* c = Cameras().first(); c; c = c->RegistryNode<VirtualCamera>::next())
    last = c;
  return last;
}

const RegistryList<VirtualCamera>& VirtualCamera::activeCameras() {
  return Cameras();
}

void VirtualCamera::EngineEnable() {
  Cameras().Link(*this);
  if (!noise_)
    if (auto* n = GetComponent<CameraNoise>(); n && n->isActiveAndEnabled()) noise_ = n;
  UpdateState();
  Behaviour::EngineEnable();
}

void VirtualCamera::EngineDisable() {
  Cameras().Unlink(*this);
  Behaviour::EngineDisable();
}

void VirtualCamera::UpdateState() {
  Transform& t = transform();
  // Poses are written only when they change, so an idle rig does not count as moved.
  if (Transform* target = follow.get()) {
    const Vector3 wanted = target->position() + followOffset;
    if (wanted != t.position()) t.SetPosition(wanted);
  }
  if (Transform* target = lookAt.get()) {
    const Vector3 towards = target->position() - t.position();
    if (glm::length(towards) > kMinLookDistance) {
      const Quaternion wanted = math::LookRotation(towards);
      if (wanted != t.rotation()) t.SetRotation(wanted);
    }
  }
  state_.rotation = glm::normalize(t.rotation());
  state_.position = t.position();
  if (noise_) state_.position += state_.rotation * noise_->OffsetAt(Time::timeAsDouble());
  state_.lens = lens;
}

ENGINE_REGISTER(VirtualCamera);

}  // namespace engine
