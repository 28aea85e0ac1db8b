// Shows a sprite a fixed time after its object is enabled (after the effect's opening burst).
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class ParticleSystemController : public engine::Behaviour {
 public:
  static constexpr float kWakeSeconds = 1.772f;

  engine::Ref<engine::ParticleSystem> particleSystem;  // on the same object, found on enable
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ParticleSystemController, spriteRenderer));
  }

  // Finds the effect and schedules Wake() as the delayed call "Wake".
  void OnEnable() override;
  // Enables the sprite renderer.
  void Wake();
};
