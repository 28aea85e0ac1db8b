/*
 * Copies the position and rotation of stackpos in each Update, with no smoothing or offset, and
 * leaves this object's scale alone.
 */
#include "camera/StackFollow.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"

void StackFollow::Update() {
  const engine::Transform& pose = engine::Required(stackpos, *this, "stackpos");
  transform().SetPositionAndRotation(pose.position(), pose.rotation());
}

ENGINE_REGISTER(StackFollow);
