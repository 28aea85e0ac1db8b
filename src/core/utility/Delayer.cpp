#include "core/utility/Delayer.h"

#include "core/utility/DelaySystem.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Veltrane::Utility {

std::vector<int32_t> Delayer::cancelled_;

namespace {

int32_t DrawId() {
  for (;;) {
    const int32_t id = engine::Random::Range(0, std::numeric_limits<int32_t>::max());
    if (std::find(Delayer::cancelledDelays().begin(), Delayer::cancelledDelays().end(), id) ==
        Delayer::cancelledDelays().end())
      return id;
  }
}

int32_t Start(float duration, engine::Object* owner, bool bound, Delayer::Action action) {
  DelaySystem::Pending pending{DrawId(), engine::Time::timeAsDouble() + duration, bound,
                               engine::RefBase(owner), std::move(action)};
  const int32_t id = pending.id;
  // The first check runs now: a delay of 0 or less fires before its id is returned.
  if (engine::Time::timeAsDouble() >= pending.end) {
    DelaySystem::Fire(pending);
    return id;
  }
  DelaySystem* system = engine::Engine::Current().GetSystem<DelaySystem>();
  if (!system) throw std::logic_error("Delayer: the running engine has no delay system");
  system->Add(std::move(pending));
  return id;
}

}  // namespace

int32_t Delayer::Delay(float duration, Action action) {
  return Start(duration, nullptr, false, std::move(action));
}

int32_t Delayer::Delay(float duration, engine::Object* owner, Action action) {
  return Start(duration, owner, true, std::move(action));
}

void Delayer::CancelDelay(int32_t delayId) {
  if (std::find(cancelled_.begin(), cancelled_.end(), delayId) == cancelled_.end())
    cancelled_.push_back(delayId);
}

}  // namespace Veltrane::Utility
