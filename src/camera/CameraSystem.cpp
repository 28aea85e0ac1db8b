/*
 * Turns three level events into camera switches. Scene load registers one handler per event on the
 * member bus; each handler ignores its arguments and passes a fixed index to ChangeCamera, and
 * destruction unregisters the same three.
 */
#include "camera/CameraSystem.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/vcam/VirtualCamera.h"

using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

namespace {
engine::GameObject& CameraObject(const CameraSystem& system, size_t index) {
  return engine::RequiredAt(system.Vcams, index, system, "Vcams").gameObject();
}
}  // namespace

void CameraSystem::OnSceneLoadComplete() {
  bus_.Register(EventTypes::LevelLoaded, EventHandler::Bind<&CameraSystem::LevelLoaded>(this));
  bus_.Register(EventTypes::LevelStart, EventHandler::Bind<&CameraSystem::LevelStarted>(this));
  bus_.Register(EventTypes::LevelFail, EventHandler::Bind<&CameraSystem::LevelFailed>(this));
}

// Mirrors OnSceneLoadComplete pair by pair: a handler added there needs its line here too, since
// each one is bound to this object's pointer.
void CameraSystem::OnDestroy() {
  bus_.Unregister(EventTypes::LevelLoaded, EventHandler::Bind<&CameraSystem::LevelLoaded>(this));
  bus_.Unregister(EventTypes::LevelStart, EventHandler::Bind<&CameraSystem::LevelStarted>(this));
  bus_.Unregister(EventTypes::LevelFail, EventHandler::Bind<&CameraSystem::LevelFailed>(this));
}

void CameraSystem::ChangeCamera(int32_t index) {
  // The wanted camera goes off with the rest, so asking for the one already live switches it off
  // and on again.
  for (size_t i = 0; i < Vcams.size(); ++i) CameraObject(*this, i).SetActive(false);
  // With only five cameras, kFailCamera fails the test 5 < 5 and all of them stay off.
  if (index >= 0 && static_cast<size_t>(index) < Vcams.size())
    CameraObject(*this, static_cast<size_t>(index)).SetActive(true);
}

void CameraSystem::LevelLoaded(EventArgs*) {
  ChangeCamera(kLoadedCamera);
}
void CameraSystem::LevelStarted(EventArgs*) {
  ChangeCamera(kPlayCamera);
}
void CameraSystem::LevelFailed(EventArgs*) {
  ChangeCamera(kFailCamera);
}

ENGINE_REGISTER(CameraSystem);
