/*
 * Ties the title's visibility to the iris by reading the graphic's width once on waking and again
 * in every LateUpdate, so it needs no event or tween of its own.
 */
#include "ui/IrisTitle.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void IrisTitle::Awake() {
  engine::RequiredAll(*this, {{iris, "iris"}, {title, "title"}});
  Follow();
}

void IrisTitle::LateUpdate() {
  Follow();
}

float IrisTitle::AlphaAt(float openFraction) const {
  // A threshold of zero or less would be divided by below; here the title shows only on a fully
  // closed iris.
  if (hiddenFrom <= 0.f) return openFraction > 0.f ? 0.f : 1.f;
  // With hiddenFrom 0.15, an opening of 0.075 gives t 0.5 and alpha 0.5.
  const float t = std::clamp(openFraction / hiddenFrom, 0.f, 1.f);
  return 1.f - t * t * (3.f - 2.f * t);  // smooth at both ends: no pop as it comes or goes
}

void IrisTitle::Follow() {
  const engine::RectTransform* rect = iris->looneyToonsTransition.get();
  const float open = iris->openWidth();
  if (!rect || open <= 0.f) return;  // the iris has not taken its open width yet
  const float openFraction = rect->sizeDelta().x / open;
  const float alpha = AlphaAt(openFraction);
  engine::GameObject& object = title->gameObject();
  const bool show = alpha > 0.f;
  if (object.activeSelf() != show) object.SetActive(show);
  if (show) title->SetAlpha(alpha);
}

ENGINE_REGISTER(IrisTitle);
