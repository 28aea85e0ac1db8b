#include "camera/StackFollow.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"

#include <stdexcept>

void StackFollow::Update() {
  const engine::Transform* pose = stackpos.get();
  if (!pose) throw std::runtime_error("StackFollow on '" + name() + "' has no stackpos");
  transform().SetPositionAndRotation(pose->position(), pose->rotation());
}

ENGINE_REGISTER(StackFollow);
