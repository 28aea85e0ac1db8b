/*
 * Links a graphic to its object's RectTransform on awake, so that code holding the rectangle can
 * reach it, and unlinks it on destroy. Hit tests go to that rectangle; tint changes apply at once
 * or through a tween that writes tint_.
 */
#include "platform/ui/Graphic.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  return RequireRect(gameObject());
}

bool Graphic::HitTest(Vector2 screenPoint) const {
  return rectTransform().ContainsWorldPoint(screenPoint);
}

void Graphic::CrossFadeTint(const Color& tint, float seconds) {
  // A fade still running would keep writing tint_ over the new one.
  tintTween_.Kill();
  if (seconds <= 0.f || !Engine::TryCurrent()) {
    tint_ = tint;
    return;
  }
  tintTween_ = tween::To(
                   this, [this] { return Vector4(tint_.r, tint_.g, tint_.b, tint_.a); },
                   [this](const Vector4& v) { tint_ = Color(v.x, v.y, v.z, v.w); },
                   Vector4(tint.r, tint.g, tint.b, tint.a), seconds)
                   .SetEase(Ease::Linear)
                   .SetUpdate(true);
}

void Graphic::EngineAwake() {
  RequireRect(gameObject()).graphic_ = this;
  Behaviour::EngineAwake();
}

void Graphic::EngineDestroy() {
  // The tween's callbacks capture this, so it must not outlive the graphic.
  tintTween_.Kill();
  // Another graphic on the object may have taken the slot since; its link must stay.
  if (RectTransform* r = RectOf(gameObject()); r && r->graphic_ == this) r->graphic_ = nullptr;
  Behaviour::EngineDestroy();
}

}  // namespace engine
