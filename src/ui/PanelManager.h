// The base of every fading panel: fades the panel's canvas group in and out in real time, so a
// panel moves at the same speed while the game is paused.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace Veltrane::Managers::Menu {

class PanelManager : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;  // fetched by Initialize
  float appearTime = 0.f;                        // seconds of the fade-in
  float disappearTime = 0.f;                     // seconds of the fade-out
  engine::RoutineHandle appearDisappearCoroutine;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PanelManager, canvasGroup));
    f(ENGINE_FIELD(PanelManager, appearTime));
    f(ENGINE_FIELD(PanelManager, disappearTime));
  }

  // Fetches the canvas group on the panel's own object (throws naming the panel when it has none).
  virtual void Initialize();
  // Activates the panel and fades it in from its current alpha; the arguments are ignored.
  virtual void Appear(Events::EventArgs* eventArgs);
  // Fades an active panel out and deactivates it; an inactive panel is left alone.
  virtual void Disappear();
  // On screen, faded all the way in and taking presses: a player can use it now.
  bool shown() const {
    return gameObject().activeInHierarchy() && canvasGroup && canvasGroup->alpha() >= 1.f &&
           canvasGroup->interactable();
  }

  engine::Routine AppearRoutine();
  engine::Routine DisappearRoutine();

 private:
  void StopAppearDisappearCoroutine();
};

}  // namespace Veltrane::Managers::Menu
