/*
 * Forces a number into a closed range and logs a warning when that changes it; both public
 * overloads share one template.
 */
#include "platform/ui/UiChecks.h"

#include "platform/log/Log.h"
#include "platform/object/Component.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
template <class T>
T Checked(const Component& owner, const char* field, T value, T lo, T hi) {
  const T clamped = std::clamp(value, lo, hi);
  if (clamped != value || value != value)  // NaN fails both comparisons
    log::Warn("'" + owner.name() + "' " + owner.TypeName() + "." + field + " = " +
              std::to_string(value) + " is outside " + std::to_string(lo) + " .. " +
              std::to_string(hi) + "; using " + std::to_string(value != value ? lo : clamped));
  // std::clamp hands NaN back unchanged, so lo replaces it here: for 0 .. 1, NaN gives 0, 1.5
  // gives 1 and 0.5 passes silently.
  return value != value ? lo : clamped;
}
}  // namespace

float CheckedRange(const Component& owner, const char* field, float value, float lo, float hi) {
  return Checked(owner, field, value, lo, hi);
}

int CheckedRange(const Component& owner, const char* field, int value, int lo, int hi) {
  return Checked(owner, field, value, lo, hi);
}

}  // namespace engine
