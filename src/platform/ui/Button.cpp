/*
 * Sends pointer clicks and code presses through one interactable check before the click event
 * runs.
 */
#include "platform/ui/Button.h"

#include "platform/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Button);

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
