/*
 * Measures seconds from construction on the steady clock, so changes to the system time do not
 * affect it.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : start_(SteadySeconds()) {}
double RealClock::Now() {
  return SteadySeconds() - start_;
}

}  // namespace engine
