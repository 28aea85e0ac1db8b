// Finger: the bot's one finger on the screen. A tap is a press and a release of the primary
// pointer at a screen point, queued into the engine's input on consecutive frames, exactly the
// path a real touch takes; one tap at a time.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>

namespace engine {
class Engine;
}

namespace veltrane::bot {

class Finger {
 public:
  explicit Finger(engine::Engine& engine) : engine_(engine) {}

  // The press goes down in the next frame and comes up in the frame after; busy until then.
  void Tap(engine::Vector2 screen);
  bool busy() const { return phase_ != Phase::Up; }
  // Frames in which the last tap's press was down: the frame its press landed in.
  int64_t pressFrame() const { return pressFrame_; }
  int taps() const { return taps_; }

  // Called once after every engine frame, before anything taps: lifts a press that went down.
  void AfterFrame();

 private:
  enum class Phase { Up, Pressing, Releasing };

  engine::Engine& engine_;
  Phase phase_ = Phase::Up;
  engine::Vector2 at_{0, 0};
  int64_t pressFrame_ = -1;
  int taps_ = 0;
};

}  // namespace veltrane::bot
