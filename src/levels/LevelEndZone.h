// LevelEndZone: a trigger area that ends the level when the player walks into it: a failure (a
// pit, a hazard) or, with `success`, a win (a goal). It ends the level once.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <string>

namespace Veltrane::Managers::Scene {

class LevelEndZone : public engine::Behaviour {
 public:
  bool success = false;
  std::string playerTag = "Player";  // only objects with this tag end the level

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LevelEndZone, success));
    f(ENGINE_FIELD(LevelEndZone, playerTag));
  }

  void OnTriggerEnter(engine::Collider& other) override;
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace Veltrane::Managers::Scene
