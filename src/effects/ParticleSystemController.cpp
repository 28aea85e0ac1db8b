/*
 * Looks up the particle system on enable, then turns the sprite on 1.772 seconds later; an unset
 * sprite reference is skipped.
 */
#include "effects/ParticleSystemController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

void ParticleSystemController::OnEnable() {
  particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  Invoke("Wake", kWakeSeconds, [this] { Wake(); });
}

void ParticleSystemController::Wake() {
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
}

ENGINE_REGISTER(ParticleSystemController);
