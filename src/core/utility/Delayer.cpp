#include "core/utility/Delayer.h"

#include "platform/app/Engine.h"
#include "platform/object/Ref.h"
#include "platform/random/Random.h"
#include "platform/timers/Timers.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Veltrane::Utility {

std::vector<int32_t> Delayer::cancelled_;

namespace {

bool InList(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

int32_t DrawId() {
  for (;;) {
    // Pending delays are not consulted: two may share an id; a cancellation stops the first due.
    const int32_t id = engine::Random::Range(0, std::numeric_limits<int32_t>::max());
    if (!InList(Delayer::cancelledDelays(), id)) return id;
  }
}

// What runs when a delay's time comes.
struct Due {
  int32_t id;
  bool bound;  // skip the action once the owner is gone
  engine::RefBase owner;
  Delayer::Action action;
};

void Fire(Due& due) {
  if (Delayer::TakeCancelled(due.id)) return;
  if (!due.action) return;
  if (due.bound && !due.owner.GetObject()) return;
  due.action();
}

int32_t Start(float duration, engine::Object* owner, bool bound, Delayer::Action action) {
  auto due = std::make_shared<Due>(Due{DrawId(), bound, engine::RefBase(owner), std::move(action)});
  const int32_t id = due->id;
  // The first check runs now: a delay of 0 or less fires before its id is returned.
  if (duration <= 0.f) {
    Fire(*due);
    return id;
  }
  // Game time, checked once per frame. The timer is not bound to the owner, so a cancellation
  // still leaves the list when the time comes, as it does for every other delay.
  engine::timers::After(duration, [due] { Fire(*due); });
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
  // An id whose delay has run (or never existed) stays listed for good and is never issued again.
  if (!InList(cancelled_, delayId)) cancelled_.push_back(delayId);
}

bool Delayer::TakeCancelled(int32_t delayId) {
  auto it = std::find(cancelled_.begin(), cancelled_.end(), delayId);
  if (it == cancelled_.end()) return false;
  cancelled_.erase(it);
  return true;
}

}  // namespace Veltrane::Utility
