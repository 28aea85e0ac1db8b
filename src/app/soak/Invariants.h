// Invariants: what must hold after every frame of the game, whatever the player does. Moves never
// below 0; no currency below 0, in memory or in the store; at most one level in place, and one
// while a level is in play; no panel stuck (half faded, a result panel over a level in play, the
// HUD gone during play, the hint over play); the iris never stuck closed or half-way; the game
// never left paused with the settings closed; and no error in the log. A condition that a flow
// passes through briefly (a panel fading out while the next level comes in) counts only once it
// has lasted longer than that flow allows, in real time.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace veltrane::soak {

class Invariants {
 public:
  // Real seconds a half-faded panel may rest at one alpha: a fade moves it every frame.
  static constexpr double kFadeRest = 0.5;
  // Real seconds a result panel may stay over a level in play (a purchase's 0.2 s of game time,
  // then its 0.3 s fade-out) and the HUD may stay away during play (its fade-in).
  static constexpr double kResultOverPlay = 1.5;
  static constexpr double kHudAway = 1.0;
  // Real seconds the tutorial hint may show over a level in play.
  static constexpr double kHintOverPlay = 1.0;
  // Real seconds a shown result panel may take no presses (its fade-in is 0.3 s).
  static constexpr double kPanelDeaf = 1.5;
  // Real seconds the iris may stay closed: the reload's second of the loader, the level's loading
  // and a frame or two; and how long it may stand still part-way.
  static constexpr double kIrisClosed = 5.0;
  static constexpr double kIrisHalfway = 0.5;
  // Real seconds the time scale may stay below 1 after the settings closed (its ease is 0.3 s).
  static constexpr double kPausedClosed = 1.0;

  // Checks the game after a frame. Empty while everything holds; otherwise the first rule broken
  // this frame, in words. Until the game has booted only the log is checked.
  std::string Check(engine::Engine& engine);
  // Errors are reported by the soak's log watch: the first error line of the frame, if any.
  void SawError(std::string_view line);
  // One line of the state the rules look at (flags, panels, iris, levels), for a report.
  std::string Describe(engine::Engine& engine) const;

 private:
  // How long a condition has held without a break, in real seconds.
  class Lasting {
   public:
    // True once `holds` has been true for more than `limit` seconds up to `now`.
    bool For(bool holds, double now, double limit);
    double since() const { return since_; }

   private:
    double since_ = -1;
  };
  struct PanelWatch {
    Lasting halfFaded;
    Lasting overPlay;
    Lasting deaf;
    float lastAlpha = -1;
  };

  std::string CheckCounts(engine::Engine& engine);
  std::string CheckLevels(engine::Engine& engine);
  std::string CheckPanels(engine::Engine& engine, double now);
  std::string CheckIris(double now);
  std::string CheckPause(double now);

  std::string error_;
  PanelWatch win_, fail_, settings_, hud_, hint_;
  Lasting hudAway_;
  Lasting irisClosed_, irisHalfway_;
  float irisLastWidth_ = -1;
  Lasting pausedClosed_;
};

}  // namespace veltrane::soak
