// A board tile's lift-turn-settle sequence: up by half a unit, a 60-degree turn about the vertical
// axis, back down; it dims the board as it lifts and has the trucks probe once it has settled.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <limits>

class TileDetector;

class HexaTile : public engine::Behaviour {
 public:
  static constexpr float kLiftHeight = 0.5f;
  static constexpr float kLiftSeconds = 0.3f;
  static constexpr float kTurnDegrees = 60.f;
  static constexpr float kTurnSeconds = 0.4f;
  static constexpr float kSettleSeconds = 0.15f;

  bool up = false;        // lifted and not yet settled
  bool rotating = false;  // turn started, settle not yet

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(HexaTile, up));
    f(ENGINE_FIELD(HexaTile, rotating));
  }

  void UP();      // starts the sequence: lift, then turn, then settle
  void Rotate();  // the turn; runs when the lift completes
  void Down();    // the settle; runs when the turn completes, or early from the detector

 private:
  void Close();                    // end of the sequence, when the settle completes
  TileDetector& Detector() const;  // the level's detector; throws when none is loaded

  // The height the tile rests at, taken when a sequence starts from rest (NaN before the first).
  // Every settle returns there, so a sequence cut short and then ended by its own turn cannot
  // sink the tile.
  float restHeight_ = std::numeric_limits<float>::quiet_NaN();
};
