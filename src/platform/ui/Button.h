// Button: runs its click event (bound in level data to component operations) when a press that
// began on it is released over it while it is interactable.
//
//   { "type": "Button", "onClick": { "calls": [ { "target": { "ref": "win", "component": "WinPanel"
//   },
//                                                  "method": "HandleNextLevel" } ] } }
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  DataEvent& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks the button from code (only when interactable).
  void Press();

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f("onClick", &Button::onClick_);
  }

 private:
  DataEvent onClick_;
};

}  // namespace engine
