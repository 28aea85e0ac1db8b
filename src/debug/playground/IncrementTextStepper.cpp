/*
 * Keeps the end of the last count and gives the counter both ends: with a step of 250, Next()
 * counts 0 to 250, then 250 to 500.
 */
#include "debug/playground/IncrementTextStepper.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

namespace Veltrane::Debug {

void IncrementTextStepper::Next() {
  const float from = value;
  value += step;
  engine::Required(counter, *this, "counter").SetValue(from, value);
}

void IncrementTextStepper::Reset() {
  const float from = value;
  value = 0.f;
  engine::Required(counter, *this, "counter").SetValue(from, 0.f);
}

}  // namespace Veltrane::Debug

ENGINE_REGISTER(Veltrane::Debug::IncrementTextStepper);
