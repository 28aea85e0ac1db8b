// Soak: random input for a set time with the game's invariants checked after every frame
// (RandomInput.h, Invariants.h). Driven once per engine frame, headless or in a window. It ends at
// the first violation, reporting the frame, the gestures that came before it and how to replay
// it, or when its time is up, with one line of what it did.
// Random taps seldom win a level, and a run that never wins never leaves its first hard board,
// never sees the win panel and never has the coins to buy moves. So a share of the levels (drawn
// from the seed as each comes in) is played by the bot's player for its puzzle (src/bot/), while
// random keys and resizes keep coming; the win and fail panels and everything after them get
// random input again.
#pragma once

#include "app/soak/Invariants.h"
#include "app/soak/RandomInput.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>

namespace engine {
class Engine;
namespace log {
class Capture;
}
}  // namespace engine

namespace veltrane::bot {
class Finger;
class LevelPlayer;
}  // namespace veltrane::bot

namespace veltrane::soak {

struct SoakSettings {
  double seconds = 60;       // wall-clock seconds of input
  uint64_t seed = 1;         // the input's random source (the game's own generator takes it too)
  double assistShare = 0.5;  // the share of levels the bot's player plays
  int64_t traceFrom = -1;    // from this frame on, the state line and each gesture are printed
  std::string replay;        // the command line that replays the run, less its seed and frames
};

class Soak {
 public:
  // `out`: where the result goes (a line, or the violation and its report).
  Soak(engine::Engine& engine, const SoakSettings& settings, SoakScreen& screen, std::ostream* out);
  ~Soak();
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

  // Once after every engine frame: checks the invariants, then queues the next input. False once
  // the run is over: a violation, or the time is up.
  bool AfterFrame();
  // Ends the run early (the window closed, the frames asked for were run) with its report.
  void Finish();

  bool violated() const { return !violation_.empty(); }
  const std::string& violation() const { return violation_; }
  int64_t violationFrame() const { return violationFrame_; }
  // 0 when every invariant held, 1 after a violation.
  int exitCode() const { return violated() ? 1 : 0; }
  const RandomInput& input() const { return input_; }
  int levelsWon() const { return won_; }
  int levelsLost() const { return lost_; }
  int levelsLoaded() const { return loaded_; }
  int levelsAssisted() const { return assisted_; }

 private:
  enum class Assist { None, Waiting, Playing };

  void ReadLog();
  void Report();
  // Decides for a level that has just come in, hands it to the bot's player once it is in play,
  // and takes it back when play ends.
  void StepAssist(bool newLevel);
  bool LevelInPlay() const;

  engine::Engine& engine_;
  SoakSettings settings_;
  std::ostream* out_;
  RandomInput input_;
  Invariants invariants_;
  std::unique_ptr<engine::log::Capture> log_;
  std::chrono::steady_clock::time_point start_;
  bool done_ = false;
  std::string violation_;
  int64_t violationFrame_ = -1;
  int won_ = 0, lost_ = 0, loaded_ = 0, warnings_ = 0, linksOpened_ = 0, assisted_ = 0;
  std::mt19937_64 assistRandom_;
  Assist assist_ = Assist::None;
  double assistStart_ = 0;
  std::unique_ptr<bot::Finger> finger_;
  std::unique_ptr<bot::LevelPlayer> player_;
};

}  // namespace veltrane::soak
