#include "core/utility/TimeManager.h"

#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

void TimeManager::SetTime(float timeScale) {
  timeTween_.Kill(false);
  engine::Time::SetTimeScale(timeScale);
}

void TimeManager::SetTime(float timeScale, float duration, engine::Ease ease) {
  timeTween_.Kill(false);
  // Overshooting easings may pass below 0, which the engine refuses: the scale stops at 0.
  timeTween_ = engine::tween::To([] { return engine::Time::timeScale(); },
                                 [](float v) { engine::Time::SetTimeScale(std::max(0.f, v)); },
                                 timeScale, duration)
                   .SetEase(ease)
                   .SetUpdate(true);
}
