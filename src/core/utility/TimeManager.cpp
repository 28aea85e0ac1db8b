#include "core/utility/TimeManager.h"

#include "core/utility/TimeScaleSystem.h"
#include "platform/app/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace {

TimeScaleSystem* Easer() { return engine::Engine::Current().GetSystem<TimeScaleSystem>(); }

}  // namespace

float TimeManager::OutCirc(float t) {
  const float u = t - 1.f;
  return std::sqrt(std::max(0.f, 1.f - u * u));
}

void TimeManager::SetTime(float timeScale) {
  if (TimeScaleSystem* s = Easer()) s->Stop();
  engine::Time::SetTimeScale(timeScale);
}

void TimeManager::SetTime(float timeScale, float duration, Ease ease) {
  TimeScaleSystem* s = Easer();
  if (!s) {
    engine::Time::SetTimeScale(timeScale);
    return;
  }
  s->Stop();
  s->Start(engine::Time::timeScale(), timeScale, duration, ease ? ease : &OutQuad);
}

bool TimeManager::timeTween() {
  TimeScaleSystem* s = Easer();
  return s && s->running();
}

void TimeScaleSystem::Start(float from, float to, float duration, TimeManager::Ease ease) {
  from_ = from;
  to_ = to;
  duration_ = duration;
  startTime_ = engine_.time().unscaledTime;
  ease_ = ease;
  running_ = true;
  if (duration_ <= 0.f) {
    running_ = false;
    engine::Time::SetTimeScale(to_);
  }
}

void TimeScaleSystem::OnAfterUpdate() {
  if (!running_) return;
  const double elapsed = engine_.time().unscaledTime - startTime_;
  const float t = std::min(1.f, static_cast<float>(elapsed / duration_));
  const float value = from_ + (to_ - from_) * ease_(t);
  engine::Time::SetTimeScale(std::max(0.f, value));
  if (t >= 1.f) running_ = false;
}

ENGINE_SYSTEM(TimeScaleSystem, 31);
