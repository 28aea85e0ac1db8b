// WinCelebration: confetti from two cannons at the bottom corners of the view and a burst of
// coins over the board when the level is won (bus event LevelSuccess). Nothing plays while the
// player has asked for reduced motion.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/LevelBus.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

#include <vector>

namespace engine {
class Camera;
}

class WinCelebration : public engine::Behaviour {
 public:
  // Children of the camera, placed at the view's bottom corners (left first) when they fire.
  std::vector<engine::Ref<engine::ParticleSystem>> confetti;
  engine::Ref<engine::ParticleSystem> coins;
  float cannonDepth = 12.f;   // how far in front of the camera the cannons stand
  float cannonInward = 0.4f;  // how far each cannon leans toward the middle (0: straight up)

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(WinCelebration, confetti));
    f(ENGINE_FIELD(WinCelebration, coins));
    f(ENGINE_FIELD(WinCelebration, cannonDepth));
    f(ENGINE_FIELD(WinCelebration, cannonInward));
  }

  void Awake() override;
  void OnDestroy() override;

  // Fires the confetti and the coins (unless motion is reduced).
  void Celebrate();

 private:
  void OnSuccess(Veltrane::Managers::Events::EventArgs*) { Celebrate(); }
  void AimCannons(const engine::Camera& camera);

  LevelBus bus_;
  bool registered_ = false;
};
