#include "gameplay/hex/HexaTile.h"

#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

#include <cmath>
#include <stdexcept>

using Veltrane::Managers::Events::EventRunner;
using Veltrane::Utility::Haptics;

TileDetector& HexaTile::Detector() const {
  TileDetector* detector = TileDetector::Instance();
  if (!detector)
    throw std::logic_error("HexaTile on \"" + name() + "\": no TileDetector is loaded");
  return *detector;
}

void HexaTile::UP() {
  if (up) return;
  const float height = transform().position().y;
  restHeight_ = height;
  engine::tween::MoveY(transform(), height + kLiftHeight, kLiftSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([this] { Rotate(); });
  Detector().canclick = false;
  Haptics::Play(Haptics::Impulse::Light);
  Veltrane::Managers::AudioManager::Play(AudioID::Tap);
  up = true;
  EventRunner::Blackout();
}

void HexaTile::Rotate() {
  if (rotating) return;
  const engine::Vector3 euler = transform().eulerAngles();
  engine::tween::Rotate(transform(), {euler.x, euler.y + kTurnDegrees, euler.z}, kTurnSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([this] { Down(); });
  rotating = true;
}

// The lift and turn tweens run on: a sequence cut short still ends with its own turn's Down.
void HexaTile::Down() {
  rotating = false;
  const float target =
      std::isnan(restHeight_) ? transform().position().y - kLiftHeight : restHeight_;
  engine::tween::MoveY(transform(), target, kSettleSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this] { Close(); });
  Detector().canclick = false;
}

void HexaTile::Close() {
  EventRunner::CheckWays();
  TileDetector* detector = &Detector();
  // A sequence cut short ends twice: early, and again when its own turn completes. By the second
  // end another tile may be busy; that tile keeps the detector and the gate.
  const bool holdsDetector = !detector->activeTile || detector->activeTile.get() == this;
  if (holdsDetector) detector->canclick = true;
  Haptics::Play(Haptics::Impulse::Heavy);
  Veltrane::Managers::AudioManager::Play(AudioID::Put);
  if (holdsDetector) detector->activeTile = nullptr;
  up = false;
  rotating = false;
  // The board is dimmed while a tile moves; once it rests, the colours come back and the board
  // is judged.
  EventRunner::Colorize();
  EventRunner::CheckWin();
}

ENGINE_REGISTER(HexaTile);
