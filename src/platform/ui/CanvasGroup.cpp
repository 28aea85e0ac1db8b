/*
 * Answers how visible and usable a UI object is under the groups around it. Each group hangs
 * itself on its object's rectangle when it wakes, and the queries walk up the parents on each
 * call, so a changed setting counts at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(CanvasGroup);

void CanvasGroup::SetAlpha(float a) {
  alpha_ = std::clamp(a, 0.f, 1.f);
}

void CanvasGroup::EngineAwake() {
  alpha_ = CheckedRange(*this, "alpha", alpha_, 0.f, 1.f);
  RequireRect(gameObject()).group_ = this;
  Behaviour::EngineAwake();
}

void CanvasGroup::EngineDestroy() {
  if (RectTransform* r = RectOf(gameObject()); r && r->group_ == this) r->group_ = nullptr;
  Behaviour::EngineDestroy();
}

namespace {
// An object without a rectangle is skipped, but the walk goes on to the root, so groups above it
// still count.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const RectTransform* r = RectOf(t->gameObject());
    if (!r) continue;
    const CanvasGroup* g = r->canvasGroup();
    if (g && g->enabled()) visit(*g);
  }
}
}  // namespace

// Starts at 1, so an object in no group is fully opaque; 0.5 inside 0.5 gives 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
  return on;
}

}  // namespace engine
