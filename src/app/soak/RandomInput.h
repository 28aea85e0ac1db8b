// RandomInput: the soak's player. From a seed it makes random taps, drags, pinches, long presses,
// two-finger taps, the keys (Esc, F3, F11) and window resizes, and feeds them through the engine's
// input one gesture at a time, as the desktop front end delivers them (the primary pointer and
// the touch list together). A share of the taps is aimed at what a player would press (a control
// that takes presses, a piece of the level in play), so the game goes through its whole flow:
// levels won and lost, the panels, the settings. The same seed gives the same input on the same
// frames, so a run with fixed frames replays exactly.
#pragma once

#include "platform/math/Math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace veltrane::soak {

// What the soak changes in the front end besides input: the window's size and its full screen.
class SoakScreen {
 public:
  virtual ~SoakScreen() = default;
  // A new window size in window units, as a user's drag of the border would make it.
  virtual void Resize(int width, int height) = 0;
  // What F11 does in the window: full screen on or off.
  virtual void ToggleFullscreen() = 0;
};

enum class GestureKind {
  Tap,           // anywhere on the screen
  ControlTap,    // the middle of a button, toggle or slider that takes presses
  PieceTap,      // a piece of the level in play (a car, a tile, a wall) where it shows on screen
  Drag,          // press, move, release: pans the board
  Pinch,         // two fingers apart or together: zooms the board
  LongPress,     // a press held for up to a few seconds
  TwoFingerTap,  // a second finger taps while the first is down
  Back,          // Esc: the back key
  DebugKey,      // F3: the debug overlay
  Fullscreen,    // F11
  Resize,        // a new window size
};
inline constexpr int kGestureKinds = static_cast<int>(GestureKind::Resize) + 1;
const char* GestureName(GestureKind kind);

class RandomInput {
 public:
  // How many recent gestures the report of a violation shows.
  static constexpr size_t kRecentGestures = 8;

  RandomInput(engine::Engine& engine, uint64_t seed, SoakScreen& screen);

  // Once after every engine frame: queues what the gesture at hand does in the next frame, or
  // starts the next one after a pause. Keys and resizes also come now and then in the middle of
  // another gesture, as they can from a real keyboard and window. `handsOff`: someone else has
  // the pointer (the bot plays the board); the gesture at hand ends, and only keys and resizes
  // come, now and then.
  void AfterFrame(bool handsOff = false);
  // No gesture is under way: the pointer and the touches are up.
  bool idle() const { return !active_; }

  // The gestures last started, oldest first, each with the frame it started on.
  const std::deque<std::string>& recent() const { return recent_; }
  int count(GestureKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  int total() const;

 private:
  struct Gesture {
    GestureKind kind = GestureKind::Tap;
    int step = 0;    // steps done
    int length = 0;  // steps it takes; done after the last
    engine::Vector2 from{0, 0}, to{0, 0};
    float spreadFrom = 0, spreadTo = 0;  // a pinch's half distance between the fingers
  };

  void Begin();
  void Continue();
  // Sets the frames to wait before the next gesture.
  void Pause();
  // Keys and window changes are instant: done when started.
  void Instant(GestureKind kind);
  GestureKind PickKind();
  // A point on the screen; with `mayLeaveScreen`, now and then one just off it.
  engine::Vector2 RandomPoint(bool mayLeaveScreen = false);
  static bool OnScreen(engine::Vector2 p);
  bool AimAtControl(engine::Vector2& at, std::string& what);
  bool AimAtPiece(engine::Vector2& at, std::string& what);
  void Note(GestureKind kind, const std::string& what);
  int Uniform(int low, int high);  // both included
  float Uniform(float low, float high);
  bool Chance(double p);

  void Press(engine::Vector2 at);
  void MoveTo(engine::Vector2 at);
  void Release(engine::Vector2 at);
  void PinchFingers(const Gesture& g, float spread, int phase);

  engine::Engine& engine_;
  SoakScreen& screen_;
  std::mt19937_64 random_;
  bool active_ = false;
  int idle_ = 0;  // frames before the next gesture
  Gesture gesture_;
  std::deque<std::string> recent_;
  std::array<int, kGestureKinds> counts_{};
};

}  // namespace veltrane::soak
