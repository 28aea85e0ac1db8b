// Whether the player asked for reduced motion: decorative movement (squashes, bumps, shakes,
// smoke, confetti) stays still. Read each time, so a change of the setting takes effect at once.
#pragma once

namespace effects {

// The stored int preference "ReduceMotionState" is 1; false without a preference store.
bool MotionReduced();

}  // namespace effects
