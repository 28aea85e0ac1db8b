// A booted game whose current level is replaced by boards built in the test, plus a recorder of
// the hex-tile bus events and taps through the engine's pointer input.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/math/Math.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

class GridContainer;
class HexaTile;
class TileDetector;

namespace engine {
class GameObject;
}

namespace hex_testing {

// Records the order of the hex-tile events, and of LevelSuccess.
struct EventLog {
  std::vector<std::string> events;
  void Blackout(Veltrane::Managers::Events::EventArgs*) { events.push_back("Blackout"); }
  void Colorize(Veltrane::Managers::Events::EventArgs*) { events.push_back("Colorize"); }
  void CheckWays(Veltrane::Managers::Events::EventArgs*) { events.push_back("CheckWays"); }
  void CheckWin(Veltrane::Managers::Events::EventArgs*) { events.push_back("CheckWin"); }
  void LevelSuccess(Veltrane::Managers::Events::EventArgs*) { events.push_back("LevelSuccess"); }
  int Count(const std::string& name) const;
};

class HexTest : public testing_support::GameTest {
 protected:
  // Boots with the shipped catalogue, waits for its first level and starts recording events.
  // Boots the game; with `placeholderLevels` its catalogue holds empty levels, so the boards and
  // cameras a test builds are the only ones.
  void BootGame(bool placeholderLevels = true);
  // Boots the game with a catalogue of the one template at `assetPath`.
  void PlayTemplate(const std::string& assetPath);

  // A camera looking straight down at the board (tagged main camera) with the tile detector.
  TileDetector* MakeDetector(float orthographicSize = 4.f);
  // A tile on the tile layer, with collider, probe and slot; `parent` may be null.
  HexaTile* MakeTile(const engine::Vector3& position, float yaw, engine::GameObject* parent);
  // A wide collider under the board tagged "Empty", on the default layer.
  engine::GameObject* MakeGaps();
  // A truck standing on `tile`, facing along its own yaw relative to the tile.
  engine::GameObject* PutTruck(HexaTile* tile, float yaw);

  // Waits for the win panel's next button, lets the panel fade in and presses it as a player
  // does, with the level loop's counts started again.
  void PressNextButton();
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  static float Yaw(const HexaTile* tile);  // world yaw in degrees, 0..360

  static constexpr int kTileLayer = 8;
  static constexpr float kTileRadius = 0.6f;
  static constexpr float kTileHeight = 0.3f;
  static constexpr float kSpacing = 1.1f;
  static constexpr float kSequenceSeconds = 0.85f;

  EventLog log;
};

}  // namespace hex_testing
