// LevelPlayer: how the bot plays one kind of puzzle. The bot takes the game through its panels
// and its level loop; a player takes over once a level has started: it reads the level in play,
// asks the puzzle's solver what to do, and taps through the bot's finger until the level is over.
// Each puzzle has one (CarLevelPlayer for car-escape levels, HexLevelPlayer for hex-tile levels);
// LevelPlayers.cpp says which plays which level.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace veltrane::bot {

class Finger;

// The level the game has just started.
struct LevelInPlay {
  engine::Engine& engine;
  engine::GameObject* root = nullptr;  // the level template's copy; null for a scene level
  std::string asset;                   // its file in the assets folder; empty for a scene level

  // The level file as the game built it: its flat document (templates expanded), the one the
  // engine loaded and keeps. Throws engine::LoadError naming the file when it cannot be read.
  std::shared_ptr<const nlohmann::json> Document() const;
};

class LevelPlayer {
 public:
  virtual ~LevelPlayer() = default;

  // Reads the level and plans the taps. Returns "" when it can play the level, else what is
  // wrong with it (the level is then not played).
  virtual std::string Begin(const LevelInPlay& level) = 0;
  // Once after every engine frame while the level is being played: looks at what the last taps
  // did and taps again when something is due (only when the finger is free).
  virtual void AfterFrame(Finger& finger) = 0;
  // Play goes on after the fail panel's extra moves: the level stands as the player left it.
  virtual void Resume() {}
  // It has nothing left to tap, and the level is not over: the bot gives up on it at once
  // instead of waiting for a win that cannot come.
  virtual bool stuck() const { return false; }

  // Taps that the game took as moves, and the fewest the level needs, as the level stores it.
  virtual int taps() const = 0;
  virtual int par() const = 0;
  // Pieces the level has cleared so far (cars that left, tiles brought home).
  virtual int cleared() const = 0;
  // Where the game played otherwise than the solver's model said: each a line naming the piece.
  const std::vector<std::string>& faults() const { return faults_; }

 protected:
  void Fault(std::string what) { faults_.push_back(std::move(what)); }

 private:
  std::vector<std::string> faults_;
};

// The player for the level in play, or null when no player knows this kind of level.
std::unique_ptr<LevelPlayer> PlayerFor(const LevelInPlay& level);

}  // namespace veltrane::bot
