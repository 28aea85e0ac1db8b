/*
 * Compares the stored int with exactly 1, so an unset key, which defaults to 0, leaves movement
 * on.
 */
#include "effects/MotionPreference.h"

#include "platform/prefs/Prefs.h"

namespace effects {
namespace {
constexpr const char* kReduceMotionKey = "ReduceMotionState";
constexpr int kReduced = 1;
}  // namespace

bool MotionReduced() {
  const engine::PreferenceStore* store = engine::TryPrefs();
  return store && store->GetInt(kReduceMotionKey, 0) == kReduced;
}

}  // namespace effects
