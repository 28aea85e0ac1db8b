#include "core/utility/TimerUtils.h"

#include "core/utility/DelaySystem.h"
#include "platform/app/Engine.h"
#include "platform/time/Time.h"

#include <stdexcept>

namespace Veltrane::Utility {

namespace {
constexpr int32_t kNoDelayId = -1;  // never issued by Delayer, so never cancelled
}  // namespace

TimerUtils::Subscription TimerUtils::Start(float second, bool repeat, Action action,
                                           engine::Object* obj) {
  DelaySystem* system = engine::Engine::Current().GetSystem<DelaySystem>();
  if (!system) throw std::logic_error("TimerUtils: the running engine has no delay system");
  auto live = std::make_shared<bool>(true);
  DelaySystem::Pending pending{kNoDelayId, engine::Time::timeAsDouble() + second, obj != nullptr,
                               engine::RefBase(obj), std::move(action)};
  pending.interval = repeat ? second : 0;
  pending.live = live;
  system->Add(std::move(pending));
  return Subscription(std::move(live));
}

TimerUtils::Subscription TimerUtils::Delay(float second, Action action) {
  return Start(second, false, std::move(action), nullptr);
}
TimerUtils::Subscription TimerUtils::Interval(float second, Action action) {
  return Start(second, true, std::move(action), nullptr);
}
TimerUtils::Subscription TimerUtils::Delay(float second, Action action, engine::Object* obj) {
  return Start(second, false, std::move(action), obj);
}
TimerUtils::Subscription TimerUtils::Interval(float second, Action action, engine::Object* obj) {
  return Start(second, true, std::move(action), obj);
}

}  // namespace Veltrane::Utility
