/*
 * Recomputes the height from the current width, so a width of 300 at a ratio of 1.5 gives 200.
 */
#include "ui/AspectRatioKeeper.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

void AspectRatioKeeper::Fit() {
  engine::RectTransform* rect = engine::RectOf(gameObject());
  // A zero or negative ratio leaves the rectangle alone and never reaches the division.
  if (!rect || aspectRatio <= 0.f) return;
  const engine::Vector2 size = rect->sizeDelta();
  const float height = size.x / aspectRatio;
  if (height != size.y) rect->SetSizeDelta({size.x, height});
}

ENGINE_REGISTER(AspectRatioKeeper);
