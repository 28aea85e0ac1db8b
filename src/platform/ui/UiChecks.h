// Checks of UI values that come from level data: a value outside its range is clamped and
// logged with the object, the component and the field, so a slip in a scene file is visible.
#pragma once

namespace engine {

class Component;

// `value` clamped to lo..hi; a warning names where it came from when it was outside.
float CheckedRange(const Component& owner, const char* field, float value, float lo, float hi);
int CheckedRange(const Component& owner, const char* field, int value, int lo, int hi);

}  // namespace engine
