// Graphic: the base of everything a canvas draws (images, labels): a colour, a tint that
// selectables set (multiplied in when drawn) and whether it catches pointer rays.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/tween/Tween.h"

namespace engine {

class Image;
class RectTransform;
class Text;

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Hit by the event system's rays (a fully transparent graphic still catches them).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // A colour multiplied into the drawn colour; eased over `seconds` of real time when > 0.
  const Color& tint() const { return tint_; }
  void CrossFadeTint(const Color& tint, float seconds);

  RectTransform& rectTransform() const;

  // Whether the event system counts this graphic as hit at a screen point (inside the rect).
  virtual bool HitTest(Vector2 screenPoint) const;
  // False when nothing would be drawn (no text, an empty fill).
  virtual bool HasVisibleContent() const { return true; }
  // The concrete kind, for the renderer's walk (no casts per element and frame).
  virtual const Image* AsImage() const { return nullptr; }
  virtual const Text* AsText() const { return nullptr; }

  template <class F>
  static void Describe(F& f) {
    f("color", &Graphic::color_);
    f("raycastTarget", &Graphic::raycastTarget_);
  }

 protected:
  void EngineAwake() override;
  void EngineDestroy() override;

  Color color_ = Color::White();
  bool raycastTarget_ = true;

 private:
  Color tint_ = Color::White();
  Tween tintTween_;
};

}  // namespace engine
