#include "platform/ui/Button.h"

#include "platform/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
