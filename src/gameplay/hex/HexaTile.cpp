#include "gameplay/hex/HexaTile.h"

#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"

using Veltrane::Managers::Events::EventRunner;
using Veltrane::Utility::Haptics;

void HexaTile::UP() {
  if (up) return;
  const float height = transform().position().y;
  restHeight_ = height;
  engine::tween::MoveY(transform(), height + kLiftHeight, kLiftSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([this] { Rotate(); });
  TileDetector::Instance()->canclick = false;
  Haptics::Play(Haptics::Impulse::Light);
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

void HexaTile::Down() {
  rotating = false;
  engine::tween::MoveY(transform(), restHeight_, kSettleSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this] { Close(); });
  TileDetector::Instance()->canclick = false;
}

void HexaTile::Close() {
  EventRunner::CheckWays();
  TileDetector* detector = TileDetector::Instance();
  // A sequence cut short ends twice: early, and again when its own turn completes. By the second
  // end another tile may be busy; that tile keeps the detector and the gate.
  const bool holdsDetector = !detector->activeTile || detector->activeTile.get() == this;
  if (holdsDetector) detector->canclick = true;
  Haptics::Play(Haptics::Impulse::Heavy);
  if (holdsDetector) detector->activeTile = nullptr;
  up = false;
  rotating = false;
  // The board is dimmed while a tile moves; once it rests, the colours come back and the board
  // is judged.
  EventRunner::Colorize();
  EventRunner::CheckWin();
}

ENGINE_COMPONENT(HexaTile);
