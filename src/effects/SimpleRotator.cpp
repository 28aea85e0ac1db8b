/*
 * Scales each turn by the frame's duration, so the speed does not depend on frame rate.
 */
#include "effects/SimpleRotator.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

void SimpleRotator::Update() {
  transform().Rotate(rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

ENGINE_REGISTER(SimpleRotator);
