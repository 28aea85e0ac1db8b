/*
 * Moves first and turns afterwards, so LookAt aims from the new position.
 */
#include "camera/CameraController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"

void CameraController::FixedUpdate() {
  engine::Transform* aim = target.get();
  if (!aim) return;
  engine::Transform& self = transform();
  const engine::Vector3 wanted = aim->position() + offset;
  const engine::Vector3 current = self.position();
  // At 0.125 a gap of 8 units shrinks to 7, then to 6.125.
  self.SetPosition(current + (wanted - current) * engine::math::Clamp01(smoothSpeed));
  self.LookAt(aim->position());
}

ENGINE_REGISTER(CameraController);
