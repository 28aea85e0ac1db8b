#include "camera/TrainCamera.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

void TrainCamera::Awake() {
  trs = &transform();
}

void TrainCamera::LateUpdate() {
  const engine::Transform& aimed = engine::Required(target, *this, "target");
  engine::Transform& self = *trs;
  // Axes are unit directions, so the target's scale does not stretch the offset.
  const engine::Vector3 aim = aimed.position() + aimed.right() * offset.x + aimed.up() * offset.y +
                              aimed.forward() * offset.z;
  const engine::Vector3 look = aim - self.position();
  if (look == engine::Vector3(0, 0, 0)) return;  // standing on the aim: no direction to face
  const engine::Quaternion wanted = engine::math::LookRotation(look);
  const float t = engine::math::Clamp01(engine::Time::deltaTime() * speed);
  self.SetRotation(glm::slerp(self.rotation(), wanted, t));
}

ENGINE_REGISTER(TrainCamera);
