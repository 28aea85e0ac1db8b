#include "core/utility/Delayer.h"

#include "platform/app/Engine.h"
#include "platform/object/Ref.h"
#include "platform/random/Random.h"
#include "platform/timers/Timers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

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
  int32_t id = 0;
  bool bound = false;  // skip the action once the owner is gone
  engine::RefBase owner;
  Delayer::Action action;
};

void Fire(Due& due) {
  if (Delayer::TakeCancelled(due.id)) return;
  if (!due.action) return;
  if (due.bound && !due.owner.GetObject()) return;
  due.action();
}

// The delays waiting for their time, in slots that are reused: a delay's timer holds only its
// slot's number (a whole Due is too large for a timer to keep inline, and would cost a heap
// allocation per delay), so starting one allocates nothing once the slots have grown to the
// most delays pending at once.
class PendingDues {
 public:
  static PendingDues& Get() {
    static PendingDues& pending = *new PendingDues;  // never destroyed: a timer may outlive statics
    return pending;
  }
  uint32_t Add(Due due) {
    if (free_.empty()) {
      dues_.push_back(std::move(due));
      return static_cast<uint32_t>(dues_.size() - 1);
    }
    const uint32_t slot = free_.back();
    free_.pop_back();
    dues_[slot] = std::move(due);
    return slot;
  }
  // Frees the slot and hands back what it held.
  Due Take(uint32_t slot) {
    Due due = std::move(dues_[slot]);
    dues_[slot] = Due{};
    free_.push_back(slot);
    return due;
  }

 private:
  std::vector<Due> dues_;
  std::vector<uint32_t> free_;
};

// A timer's hold on one pending delay: fires it once, or frees its slot when the timer ends
// without firing (its engine shut down).
class PendingDue {
 public:
  explicit PendingDue(uint32_t slot) : slot_(slot) {}
  PendingDue(PendingDue&& other) noexcept : slot_(std::exchange(other.slot_, kNone)) {}
  PendingDue& operator=(PendingDue&&) = delete;
  ~PendingDue() {
    if (slot_ != kNone) PendingDues::Get().Take(slot_);
  }

  void Fire() {
    if (slot_ == kNone) return;
    // Taken out first: the action may start further delays, which reuse or add slots.
    Due due = PendingDues::Get().Take(std::exchange(slot_, kNone));
    Veltrane::Utility::Fire(due);
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t slot_;
};

int32_t Start(float duration, engine::Object* owner, bool bound, Delayer::Action action) {
  Due due{DrawId(), bound, engine::RefBase(owner), std::move(action)};
  const int32_t id = due.id;
  // The first check runs now: a delay of 0 or less fires before its id is returned.
  if (duration <= 0.f) {
    Fire(due);
    return id;
  }
  // Game time, checked once per frame. The timer is not bound to the owner, so a cancellation
  // still leaves the list when the time comes, as it does for every other delay.
  engine::timers::After(
      duration,
      [pending = PendingDue(PendingDues::Get().Add(std::move(due)))]() mutable { pending.Fire(); });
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
