/*
 * Answers from the current engine's TimeState on each call, keeping no copy, so a setter's value
 * is seen by the next read. Only deltaTime and time switch to fixed-step values inside a fixed
 * step.
 */
#include "platform/time/Time.h"

#include "platform/app/Engine.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
TimeState& State() {
  return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::time() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
  return static_cast<float>(State().unscaledTime);
}
double Time::timeAsDouble() {
  // Ignores the fixed-step flag, so inside a fixed step it can differ from time().
  return State().time;
}
double Time::unscaledTimeAsDouble() {
  return State().unscaledTime;
}
float Time::timeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negated so that NaN is refused too; 0 passes and pauses game time.
  if (!(scale >= 0.f))
    throw std::invalid_argument("time scale must be >= 0, got " + std::to_string(scale));
  State().timeScale = scale;
}
float Time::fixedDeltaTime() {
  return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0.f))
    throw std::invalid_argument("fixed step must be > 0, got " + std::to_string(step));
  State().fixedDeltaTime = step;
}
int64_t Time::frameCount() {
  return State().frameCount;
}
float Time::realtimeSinceStartup() {
  // Reads the clock itself, so two calls within a frame can differ.
  return static_cast<float>(Engine::Current().clock().Now());
}

namespace detail {
int64_t CurrentFrame() {
  return State().frameCount;
}
double CurrentGameTime() {
  return State().time;
}
double CurrentRealTime() {
  return State().unscaledTime;
}
}  // namespace detail

}  // namespace engine
