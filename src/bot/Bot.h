// Bot: plays the game's levels through the front door. From the booted manager scene it waits for
// each level the loader puts in place, hands it to the player of its puzzle (LevelPlayer.h), and
// takes the game through its panels as a player would: Next on the win panel; on the fail panel
// the extra moves when they can be bought, else Restart. Every press is a tap at a screen point
// through the engine's input. Driven once per engine frame, so it runs the same headless (fixed
// steps) and in a window (the displayed frames).
#pragma once

#include "bot/Finger.h"
#include "platform/object/Ref.h"

#include <chrono>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace Veltrane::Managers::Menu {
class PanelManager;
}

namespace veltrane::bot {

class LevelPlayer;
struct BusWatch;

// One level as the bot played it.
struct LevelRecord {
  std::string name;  // the level's root, "Cars 001"
  int entry = -1;    // its catalogue entry
  bool won = false;
  int taps = 0;            // taps the game took as moves, over every attempt
  int par = 0;             // as the level stores it
  int cleared = 0;         // pieces cleared in the winning (or last) attempt
  double gameSeconds = 0;  // game time from the level's start to its win, over every attempt
  int restarts = 0;
  int movesBought = 0;
  std::vector<std::string> faults;  // where the game did not play as the solver's model said
};

struct BotSummary {
  std::vector<LevelRecord> levels;
  double wallSeconds = 0;  // from the bot's start to its last level's end
  bool finished = false;   // every level asked for was played to its end

  int won() const;
  int taps() const;
  int cleared() const;
  int faults() const;
  double levelsPerSecond() const { return wallSeconds > 0 ? levels.size() / wallSeconds : 0; }
};

class Bot {
 public:
  // Plays `levels` levels; writes a line per level and a summary to `out` when it is given.
  Bot(engine::Engine& engine, int levels, std::ostream* out);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Once after every engine frame. False once the run is over: every level played, or the bot
  // gave up (a level that cannot be played, a screen that does not come).
  bool AfterFrame();

  // Ends a run that is not over (the window was closed): the level at hand counts as not won,
  // with `why`, and the summary is written.
  void Stop(const std::string& why);
  bool running() const { return phase_ != Phase::Done; }

  // 0 when every level was won as the solver's model said; 1 otherwise.
  int exitCode() const;
  const BotSummary& summary() const { return summary_; }

 private:
  enum class Phase { Booting, WaitingForLevel, Playing, Won, Failed, Resuming, Done };

  // A failed level is restarted this often before the bot gives up on the run.
  static constexpr int kMaxRestarts = 2;
  // Frames the bot waits for a level, a panel or a button before it gives up (20 s of frames).
  static constexpr int kMaxWaitFrames = 1200;
  // Frames the bot gives a purchase to show in the moves counter.
  static constexpr int kPurchaseFrames = 30;
  // Game seconds a level may take to play before the bot gives up.
  static constexpr double kMaxPlaySeconds = 300;

  void Enter(Phase phase);
  void WaitForLevel();
  void Play();
  void LeaveWinPanel();
  void LeaveFailPanel();
  void FinishLevel();
  void GiveUp(const std::string& why);
  bool TapButton(const char* method);
  const std::vector<engine::Ref<engine::Button>>& ButtonsBoundTo(const char* method);
  void ResumeAfterPurchase();
  Veltrane::Managers::Menu::PanelManager* FailPanel() const;
  bool FailPanelUp() const;
  bool IrisOpen() const;
  void Print(const LevelRecord& record, int number) const;

  engine::Engine& engine_;
  const int levels_;
  std::ostream* out_;
  Finger finger_;
  std::unique_ptr<BusWatch> watch_;
  std::unique_ptr<LevelPlayer> player_;
  std::map<std::string, std::vector<engine::Ref<engine::Button>>> buttons_;  // by bound method
  Phase phase_ = Phase::Booting;
  int phaseFrames_ = 0;
  bool startPressed_ = false;
  bool purchaseTried_ = false;  // once per loss: a purchase that buys nothing is not tried again
  int movesBeforePurchase_ = 0;
  double playStart_ = 0;
  LevelRecord current_;
  BotSummary summary_;
  std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace veltrane::bot
