#include "bot/HexLevelPlayer.h"

#include "bot/Finger.h"
#include "bot/PressPoint.h"
#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexTapCounter.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/RayDetector.h"
#include "gameplay/hex/TileDetector.h"
#include "hex/HexLevelReader.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace veltrane::bot {
namespace {

// Within this of straight up, a tile lies flat on the board.
constexpr float kFlat = 0.999f;

}  // namespace

bool HexLevelPlayer::Plays(const LevelInPlay& level) {
  return level.root && level.root->GetComponentInChildren<HexaSuffler>(true);
}

int HexLevelPlayer::LiveTurn(const engine::Transform& tile) {
  const engine::Quaternion& rotation = tile.localRotation();
  if ((rotation * engine::math::kUp).y < kFlat) return -1;
  // From where the tile's forward points: an Euler decomposition may name a half turn about the
  // vertical as half turns about the other two axes.
  const engine::Vector3 forward = rotation * engine::math::kForward;
  const double yaw = std::atan2(forward.x, forward.z) * 180.0 / std::acos(-1.0);
  return hextools::StepsOf(yaw < 0 ? yaw + 360.0 : yaw, kSideTolerance).value_or(-1);
}

std::string HexLevelPlayer::Begin(const LevelInPlay& level) {
  engine_ = &level.engine;
  detector_ = TileDetector::Instance();
  if (!detector_) return "the level has no TileDetector";
  if (level.asset.empty()) return "a hex level must be a level template";
  HexaSuffler* board = level.root->GetComponentInChildren<HexaSuffler>(true);
  counter_ = board->GetComponent<HexTapCounter>();
  try {
    model_ = hextools::ReadHexDocument(*level.Document(), level.asset);
  } catch (const hextools::HexLevelError& e) {
    return e.what();
  } catch (const engine::LoadError& e) {
    return e.what();
  }

  // The live tiles in the model's order, by name; every other child of the board must rest at
  // home, since the solved test counts it and no tap turns it.
  const engine::Transform& root = board->transform();
  tiles_.assign(model_.size(), Tile{});
  turns_.assign(model_.size(), 0);
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform& child = *root.GetChild(i);
    HexaTile* live = child.gameObject().GetComponent<HexaTile>();
    if (!live) {
      if (HexaSuffler::AngleFromHome(child) >= HexaSuffler::kHomeDegrees)
        return "'" + child.gameObject().name() + "' on the board is not a tile and not at home";
      continue;
    }
    size_t index = 0;
    while (index < model_.size() && model_.tiles()[index].name != child.gameObject().name())
      ++index;
    if (index == model_.size())
      return "the board's '" + child.gameObject().name() + "' is no tile of the level file";
    if (tiles_[index].live) return "two tiles on the board are named '" + Name(index) + "'";
    Tile& tile = tiles_[index];
    tile.live = live;
    turns_[index] = LiveTurn(child);
    if (turns_[index] < 0)
      return Name(index) + " rests at " + std::to_string(child.localEulerAngles().y) +
             " degrees, not a whole number of sides from home";
    if (model_.tiles()[index].truck) {
      const auto* slot = child.gameObject().GetComponent<GridContainer>();
      tile.truck = slot ? slot->activetruck.get() : nullptr;
      tile.probe = child.gameObject().GetComponent<RayDetector>();
      if (!tile.truck || !tile.probe)
        return Name(index) + " carries a truck in the level file, but not on the board";
      tile.truckRest = tile.truck->transform().localScale().x;
    }
  }
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (!tiles_[i].live) return Name(i) + " of the level file is not on the board";

  model_.SetTurns(turns_);
  plan_ = hextools::TapsHome(model_, turns_);
  for (size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i].tapsLeft = plan_.taps[i];
    home_ += plan_.taps[i] == 0;
  }
  pulses_.assign(tiles_.size(), false);
  return {};
}

const std::string& HexLevelPlayer::Name(size_t tile) const {
  return model_.tiles()[tile].name;
}

int HexLevelPlayer::IndexOf(const engine::GameObject* tile) const {
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].live && &tiles_[i].live->gameObject() == tile) return static_cast<int>(i);
  return -1;
}

void HexLevelPlayer::Stop(std::string fault) {
  if (!fault.empty()) Fault(std::move(fault));
  state_ = State::Over;
}

void HexLevelPlayer::Tap(Finger& finger) {
  while (current_ < tiles_.size() && tiles_[current_].tapsLeft == 0) ++current_;
  if (current_ == tiles_.size()) return Stop("");
  const engine::Vector2 at = PressPoint(*tiles_[current_].live);
  finger.Tap(at);
  // The press lands in the next frame and its release, which the detector acts on, in the one
  // after.
  releaseFrame_ = finger.pressFrame() + 1;
  tappedAt_ = engine_->time().time;
  state_ = State::Tapped;
}

// The release has reached the detector: the tile under the finger must be the one tapped.
void HexLevelPlayer::Lifted() {
  TileDetector& detector = *detector_;
  HexaTile* lifted = detector.activeTile.get();
  if (lifted == tiles_[current_].live.get() && lifted->up) {
    ++taps_;
    state_ = State::Turning;
    return;
  }
  std::string why = lifted ? "it lifted " + lifted->name() : "nothing lifted";
  if (auto* ui = engine_->Find<engine::UiSystem>())
    if (engine::Graphic* over = ui->Raycast(PressPoint(*tiles_[current_].live)))
      why += " (its screen point lies under '" + over->name() + "')";
  Stop("the tap at " + Name(current_) + "'s screen point did not lift it: " + why);
}

// The tile rests again: the model takes the tap, and the board must agree with it.
void HexLevelPlayer::Settled() {
  hextools::Tap(turns_, current_);
  --tiles_[current_].tapsLeft;
  home_ += tiles_[current_].tapsLeft == 0;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const int live = LiveTurn(tiles_[i].live->transform());
    if (live != turns_[i])
      return Stop(Name(i) + " stands " + (live < 0 ? "between two sides" : std::to_string(live)) +
                  " after a tap on " + Name(current_) + ", the model has it at " +
                  std::to_string(turns_[i]));
  }
  for (size_t i = 0; i < tiles_.size(); ++i) {
    if (!tiles_[i].truck) continue;
    const int want = model_.ProbeTarget(i, turns_);
    const GridContainer* found = tiles_[i].probe->availableNeighbour.get();
    const int got = found ? IndexOf(&found->gameObject()) : -1;
    if (got != want)
      return Stop("the truck on " + Name(i) + " probed " + (got < 0 ? "nothing" : Name(got)) +
                  ", the model says " + (want < 0 ? "nothing" : Name(want)));
    pulses_[i] = model_.Pulses(i, turns_);
  }
  pulsesDue_ = true;
  if (counter_ && counter_->taps != taps_)
    return Stop("the tap counter shows " + std::to_string(counter_->taps) + " taps, the bot made " +
                std::to_string(taps_));
  state_ = State::Ready;
}

// A frame after a settle the pulses the probes started have begun.
void HexLevelPlayer::CheckPulses() {
  pulsesDue_ = false;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    engine::GameObject* truck = tiles_[i].truck.get();
    if (!truck) continue;
    const bool pulsing = truck->transform().localScale().x > tiles_[i].truckRest * kPulsing;
    if (pulsing != pulses_[i])
      Fault("the truck on " + Name(i) + (pulsing ? " pulses" : " does not pulse") +
            ", the model says it " + (pulses_[i] ? "does" : "does not"));
  }
}

void HexLevelPlayer::AfterFrame(Finger& finger) {
  if (pulsesDue_ && state_ != State::Turning) CheckPulses();
  if (state_ == State::Tapped && engine_->time().frameCount >= releaseFrame_) Lifted();
  if (state_ == State::Turning) {
    const HexaTile& tile = *tiles_[current_].live;
    const TileDetector& detector = *detector_;
    if (!tile.up && !tile.rotating && !detector.activeTile && detector.canclick)
      Settled();
    else if (engine_->time().time - tappedAt_ > kSettleSeconds)
      Stop(Name(current_) + " did not settle within " +
           std::to_string(static_cast<int>(kSettleSeconds)) + " game seconds of its tap");
  }
  // The next tap goes in the frame the board comes to rest, as a quick player's would.
  if (state_ == State::Ready && !finger.busy()) Tap(finger);
}

}  // namespace veltrane::bot
