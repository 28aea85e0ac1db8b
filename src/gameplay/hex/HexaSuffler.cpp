/*
 * Awake gathers the tiles, turns each at random and only then starts listening for CheckWin, which
 * a tile raises when it comes to rest. Shuffling uses up the tile list, so the win test walks the
 * root's children instead.
 */
#include "gameplay/hex/HexaSuffler.h"

#include "core/events/EventRunner.h"
#include "core/events/LevelBus.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventRunner;

namespace {
constexpr float kSameRotationDot = 0.999999f;
}

void HexaSuffler::Awake() {
  engine::Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i) {
    engine::GameObject& child = root.GetChild(i)->gameObject();
    // Added to whatever the list already holds. A tile listed twice is turned twice, and the later
    // angle stands because the rotation is set, not added.
    if (child.GetComponent<HexaTile>()) tiles.emplace_back(&child);
  }
  Suffle();
  bus_.Register(EventTypes::CheckWin, EventHandler::Bind<&HexaSuffler::CheckWinState>(this));
}

void HexaSuffler::OnDestroy() {
  bus_.Unregister(EventTypes::CheckWin, EventHandler::Bind<&HexaSuffler::CheckWinState>(this));
}

void HexaSuffler::Suffle() {
  while (!tiles.empty()) {
    // A multiplier of 4 gives 480 degrees, which is 120 past a full turn. A multiple of 3 would
    // leave the tile at home.
    const int32_t v = GetRandom();
    const int index = engine::Random::Range(0, static_cast<int>(tiles.size()));
    if (engine::GameObject* tile = tiles[static_cast<size_t>(index)].get())
      tile->transform().SetLocalEulerAngles(
          {0.f, static_cast<float>(v) * kShuffleStepDegrees, 0.f});
    // Erased even when the reference is empty, otherwise the loop would never end.
    tiles.erase(tiles.begin() + index);
  }
}

int32_t HexaSuffler::GetRandom() const {
  if (ints.empty())
    throw std::out_of_range("HexaSuffler on \"" + name() + "\": \"ints\" holds no multiplier");
  return ints.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ints.size()))));
}

float HexaSuffler::AngleFromHome(const engine::Transform& child) {
  // The absolute value is needed because a quaternion and its negative are the same rotation. At
  // 60 degrees w is about 0.866, whose arc cosine is 30 degrees, doubled to 60.
  const engine::Quaternion& q = child.localRotation();
  // The dot product with the identity rotation is the rotation's scalar part.
  const float dot = std::min(std::abs(q.w), 1.f);
  // Absorbs rounding near home: a turn below roughly 0.16 degrees reads as exactly 0 and so passes
  // the much tighter kHomeDegrees test.
  if (dot > kSameRotationDot) return 0.f;
  return 2.f * std::acos(dot) * 180.f / engine::math::kPi;
}

void HexaSuffler::CheckWinState(Veltrane::Managers::Events::EventArgs*) {
  const engine::Transform& root = transform();
  int home = 0;
  // Every child counts, tile or not: one without a HexaTile must rest at home too.
  for (int i = 0; i < root.childCount(); ++i)
    if (AngleFromHome(*root.GetChild(i)) < kHomeDegrees) ++home;
  if (home >= root.childCount()) EventRunner::LevelSuccess();
}

ENGINE_REGISTER(HexaSuffler);
