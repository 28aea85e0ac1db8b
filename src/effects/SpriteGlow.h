// Sweeps a glow across a shape again and again: 2.2 seconds from one end to the other, then
// 2 seconds of rest at the far end before the next sweep.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

class SpriteGlow : public engine::Behaviour {
 public:
  static constexpr float kSweepSeconds = 2.2f;
  static constexpr float kRestSeconds = 2.f;

  engine::Ref<engine::Transform> Glow;      // what moves
  engine::Ref<engine::Transform> StartPos;  // the ends of the sweep
  engine::Ref<engine::Transform> FinPos;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SpriteGlow, Glow));
    f(ENGINE_FIELD(SpriteGlow, StartPos));
    f(ENGINE_FIELD(SpriteGlow, FinPos));
  }

  void OnEnable() override { MoveStart(); }
  void OnDestroy() override;

  // Puts the glow at the start and sweeps it to the end; when there, TryAgain().
  void MoveStart();
  // Runs MoveStart again after the rest, as the delayed call "MoveStart".
  void TryAgain();

 private:
  engine::Tween sweep_;
};
