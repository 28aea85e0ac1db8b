/*
 * Keeps two pairs of colours, the shown ones and their targets. Update moves the shown pair
 * towards the targets each frame, while both the timed routine and the arrival test in Update call
 * nextColor to pick new targets. Because the shown pair starts from where it stands, a change of
 * target causes no jump. Awake has to copy the palette before Reset, which shuffles and indexes
 * that copy.
 */
#include "gameplay/hex/ColorController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyId.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

#include <stdexcept>
#include <utility>

namespace {
float SquaredDistance(const engine::Color& a, const engine::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}
engine::PropertyId TopColorId() {
  // Looked up on the first call and kept for later frames.
  static const engine::PropertyId id = engine::PropertyToId("_TopColor");
  return id;
}
engine::PropertyId BottomColorId() {
  static const engine::PropertyId id = engine::PropertyToId("_BottomColor");
  return id;
}
}  // namespace

void ColorController::Awake() {
  if (!colorPalette || colorPalette->colors.empty())
    throw std::invalid_argument("ColorController on \"" + name() +
                                "\": \"colorPalette\" needs at least one colour set");
  colors = colorPalette->colors;  // the asset itself is never reordered
  Reset();
  StartRoutine(Cycle());
}

engine::Routine ColorController::Cycle() {
  for (;;) {
    co_await engine::WaitForSeconds(kNextColorSeconds);
    nextColor();
  }
}

void ColorController::Reset() {
  Shuffle();
  // With a delta of zero or more, nextColor clamps this to 0, so the targets are the "from" set
  // unblended.
  time = -delta;
  // Before the indices reset: the first targets come from sets 1 and 2, and so do the next ones.
  nextColor();
  blockIndexFrom = 0;
  blockIndexTo = 1;
  bgIndexFrom = 0;
  bgIndexTo = 1;
  bgTopColor = colors.at(0).TopColor;
  bgBottomColor = colors.at(0).BottomColor;
}

void ColorController::Shuffle() {
  // Strictly below i: every set leaves its place when there are two or more.
  for (int i = static_cast<int>(colors.size()) - 1; i >= 1; --i)
    std::swap(colors[static_cast<size_t>(i)],
              colors[static_cast<size_t>(engine::Random::Range(0, i))]);
}

void ColorController::nextColor() {
  const int32_t count = static_cast<int32_t>(colors.size());
  // Both indices wrap. With three sets, "from" 1 becomes 2 and "to" becomes 0; the next call gives
  // 0 and 1. With a single set both stay 0.
  bgIndexFrom = bgIndexFrom + 1 >= count ? 0 : bgIndexFrom + 1;
  bgIndexTo = bgIndexFrom == count - 1 ? 0 : bgIndexFrom + 1;
  const float t = engine::math::Clamp01(time);
  const ColorBP& from = colors.at(static_cast<size_t>(bgIndexFrom));
  const ColorBP& to = colors.at(static_cast<size_t>(bgIndexTo));
  topBGTo = engine::Lerp(from.TopColor, to.TopColor, t);
  bottomBGTo = engine::Lerp(from.BottomColor, to.BottomColor, t);
}

void ColorController::Update() {
  // Closes a share of the remaining gap: a 0.02 s frame at speed 2 covers 4% of it. The clamp
  // keeps a long frame from overshooting the target.
  const float f = engine::math::Clamp01(engine::Time::deltaTime() * bgTransitionSpeed);
  bgTopColor = engine::Lerp(bgTopColor, topBGTo, f);
  bgBottomColor = engine::Lerp(bgBottomColor, bottomBGTo, f);
  // The approach slows as it nears the target, so arrival is a tolerance (a distance of about
  // 0.00001) instead of equality.
  if (SquaredDistance(bgBottomColor, bottomBGTo) < kArrivedSquaredDistance) nextColor();
  if (!backgroundMat) return;
  backgroundMat->SetColor(TopColorId(), bgTopColor);
  backgroundMat->SetColor(BottomColorId(), bgBottomColor);
}

ENGINE_REGISTER(ColorController);
