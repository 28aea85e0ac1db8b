/*
 * Refuses a loaded tuning with an unusable speed or turn time by throwing.
 */
#include "input/PlayerScriptable.h"

#include <stdexcept>

void PlayerScriptable::OnLoaded() {
  // The negated test refuses NaN too, which `Speed < 0.f` would let through.
  if (!(Speed >= 0.f)) throw std::invalid_argument("Speed must be 0 or more");
  if (!(turnSmoothTime >= 0.f)) throw std::invalid_argument("turnSmoothTime must be 0 or more");
}

ENGINE_REGISTER(PlayerScriptable);
