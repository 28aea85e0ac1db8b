// HexLevelPlayer: plays a hex-tile level as the hex tools' solver says. It reads the level the game
// placed (the game's own loaded copy of its file) with the hex tools' reader, reads the live board
// (each tile's rotation after the game's shuffle), asks the solver how many taps bring each tile
// home, and taps each tile that often at its place on the screen, one lift-turn-settle sequence at
// a time: a tap while a tile is busy would only cut that tile's sequence short.
//
// After every settle it holds the game against the model: the tapped tile turned by one side and
// no other tile moved, each truck's probe found the tile the model says, the trucks the model says
// pulse (and only they), and the HUD's tap counter counted the tap. A difference is a fault of the
// level or of the game, and is reported.
#pragma once

#include "bot/LevelPlayer.h"
#include "hex/HexBoard.h"
#include "hex/HexSolver.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <vector>

class GridContainer;
class HexTapCounter;
class HexaTile;
class RayDetector;
class TileDetector;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace veltrane::bot {

class HexLevelPlayer final : public LevelPlayer {
 public:
  // A hex level: it holds a board root (HexaSuffler).
  static bool Plays(const LevelInPlay& level);

  std::string Begin(const LevelInPlay& level) override;
  void AfterFrame(Finger& finger) override;
  bool stuck() const override { return state_ == State::Over; }

  int taps() const override { return taps_; }
  int par() const override { return plan_.total; }
  int cleared() const override { return home_; }
  // The solver's taps per tile from the live shuffle, in the model's tile order.
  const hextools::TapPlan& plan() const { return plan_; }

 private:
  // A tile stands within this many degrees of a whole number of sides, or it counts as between
  // two (the game's own solved test wants 0.01 degrees of home).
  static constexpr double kSideTolerance = 0.05;
  // Game seconds a tap may take from its press to its tile resting again: the lift, turn and
  // settle (0.85 s) with room to spare.
  static constexpr double kSettleSeconds = 3.0;
  // A truck scaled past this share of its resting scale is pulsing.
  static constexpr float kPulsing = 1.001f;

  enum class State {
    Ready,    // the board rests; the next tap is due
    Tapped,   // the tap is on its way through the input
    Turning,  // the tile lifts, turns and settles
    Over,     // every tap is made, or a fault stopped play
  };
  struct Tile {
    engine::Ref<HexaTile> live;
    engine::Ref<RayDetector> probe;         // on a tile with a truck
    engine::Ref<engine::GameObject> truck;  // the truck standing on it, if any
    float truckRest = 1;                    // the truck's resting scale
    int tapsLeft = 0;
  };

  void Tap(Finger& finger);
  void Lifted();
  void Settled();
  void CheckPulses();
  void Stop(std::string fault);
  // The tile's rotation about the vertical in whole sides, -1 when it rests between two or is
  // tilted off the vertical.
  static int LiveTurn(const engine::Transform& tile);
  int IndexOf(const engine::GameObject* tile) const;
  const std::string& Name(size_t tile) const;

  engine::Engine* engine_ = nullptr;
  hextools::HexBoard model_;
  hextools::Turns turns_;  // where the model has the tiles now
  hextools::TapPlan plan_;
  std::vector<Tile> tiles_;  // in the model's order
  engine::Ref<TileDetector> detector_;
  engine::Ref<HexTapCounter> counter_;
  State state_ = State::Ready;
  size_t current_ = 0;  // the tile being tapped
  int64_t releaseFrame_ = 0;
  double tappedAt_ = 0;
  bool pulsesDue_ = false;  // the trucks' pulses are judged a frame after the settle
  std::vector<bool> pulses_;
  int taps_ = 0, home_ = 0;
};

}  // namespace veltrane::bot
