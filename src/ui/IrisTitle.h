// The game's title on the closed iris. While the iris covers the screen (the first second of a
// launch, while the first level loads, and the moment between two levels) the player sees the
// game's name instead of a black screen. The title's alpha follows how closed the iris is: full
// when closed, gone once the opening is a small part of its open width; with the iris open the
// title's object is switched off, so it never lies over play and costs nothing to draw.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/LooneyToonsScript.h"

class IrisTitle : public engine::Behaviour {
 public:
  engine::Ref<LooneyToonsScript> iris;
  // The title's own group, on an object below this one: faded, and switched off when invisible.
  engine::Ref<engine::CanvasGroup> title;
  // The opening, as a fraction of the open width, from which the title is gone.
  float hiddenFrom = 0.15f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(IrisTitle, iris));
    f(ENGINE_FIELD(IrisTitle, title));
    f(ENGINE_FIELD(IrisTitle, hiddenFrom));
  }

  void Awake() override;
  void LateUpdate() override;

  // The title's alpha for an opening of `openFraction` (0 closed, 1 open).
  float AlphaAt(float openFraction) const;
  bool shown() const { return title && title->gameObject().activeSelf(); }

 private:
  void Follow();
};
