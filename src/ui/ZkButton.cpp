/*
 * Starts a scale punch for each click and keeps its handle, so that the next click can complete it
 * first.
 */
#include "ui/ZkButton.h"

#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kElasticity = 1.f;
}

void ZkButton::Punch() {
  punchTween.Complete();
  punchTween =
      engine::tween::PunchScale(transform(), {punch, punch, punch}, duration, vibrato, kElasticity)
          .SetUpdate(true);
}

ENGINE_REGISTER(ZkButton);
