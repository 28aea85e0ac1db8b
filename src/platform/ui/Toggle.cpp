#include "platform/ui/Toggle.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER(Toggle);

void Toggle::EngineAwake() {
  Selectable::EngineAwake();
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowState();
}

Text* Toggle::label() const {
  return label_.get();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  // The check mark is shown by enabling its graphic, so it keeps its own colour.
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
