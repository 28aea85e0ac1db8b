/*
 * Spreads one tap over frames: Tap queues the press, the next AfterFrame queues the release, and
 * the one after that frees the finger.
 */
#include "bot/Finger.h"

#include "platform/app/Engine.h"

namespace veltrane::bot {

void Finger::Tap(engine::Vector2 screen) {
  // A tap asked for while busy is dropped, not queued.
  if (busy()) return;
  at_ = screen;
  engine_.input().QueuePointerDown(at_);
  pressFrame_ = engine_.time().frameCount + 1;
  phase_ = Phase::Pressing;
  ++taps_;
}

void Finger::AfterFrame() {
  switch (phase_) {
    case Phase::Pressing:
      engine_.input().QueuePointerUp(at_);
      phase_ = Phase::Releasing;
      break;
    case Phase::Releasing:
      phase_ = Phase::Up;
      break;
    case Phase::Up:
      break;
  }
}

}  // namespace veltrane::bot
