#include "gameplay/cars/BumperCheck.h"

#include "gameplay/cars/CarTags.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/physics/Physics.h"

ENGINE_REGISTER(BumperCheck);

// Only a car blocks a probe: a wall or any other collider within range leaves the way clear.
bool BumperCheck::Check() const {
  for (size_t i = 0; i < rayPos.size(); ++i) {
    const engine::Transform& origin = engine::RequiredAt(rayPos, i, *this, "rayPos");
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin.position(), origin.forward(), hit, range) &&
        hit.gameObject()->CompareTag(cars_tags::kCar))
      return false;
  }
  return true;
}
