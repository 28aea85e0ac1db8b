#include "core/utility/DelaySystem.h"

#include "platform/app/Engine.h"

#include <algorithm>

namespace Veltrane::Utility {

namespace {
constexpr size_t kExpectedPendingDelays = 64;
}  // namespace

DelaySystem::DelaySystem(engine::Engine& engine) : engine_(engine) {
  pending_.reserve(kExpectedPendingDelays);
}

void DelaySystem::Fire(Pending& pending) {
  auto& cancelled = Delayer::cancelled_;
  if (auto it = std::find(cancelled.begin(), cancelled.end(), pending.id); it != cancelled.end()) {
    cancelled.erase(it);
    return;
  }
  if (!pending.action) return;
  if (pending.bound && !pending.owner.GetObject()) return;
  if (pending.live && !*pending.live) return;
  // A failing action ends only its own delay.
  engine::Engine::Current().Guard(nullptr, "Delayer", [&] { pending.action(); });
}

void DelaySystem::OnAfterUpdate() {
  if (pending_.empty()) return;
  const double now = engine_.time().time;
  // Actions may add delays: only those present now are checked, in the order they were made.
  const size_t count = pending_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (now < pending_[i].end) {
      if (kept != i) pending_[kept] = std::move(pending_[i]);
      ++kept;
      continue;
    }
    Pending due = std::move(pending_[i]);
    Fire(due);
    const bool ended = (due.bound && !due.owner.GetObject()) || (due.live && !*due.live);
    if (due.interval > 0 && !ended) {
      due.end += due.interval;
      repeating_.push_back(std::move(due));
    }
  }
  // Keep what was added during the actions, after the ones still waiting.
  if (kept != count) {
    std::move(pending_.begin() + static_cast<ptrdiff_t>(count), pending_.end(),
              pending_.begin() + static_cast<ptrdiff_t>(kept));
    pending_.erase(pending_.end() - static_cast<ptrdiff_t>(count - kept), pending_.end());
  }
  for (Pending& again : repeating_) pending_.push_back(std::move(again));
  repeating_.clear();
}

ENGINE_SYSTEM(DelaySystem, 45);

}  // namespace Veltrane::Utility
