/*
 * Drives the iris in place of the base's alpha fade, passing it the panel's own appearTime and
 * disappearTime as closing and opening times.
 */
#include "ui/LoadingPanel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

namespace Veltrane::Managers::Menu {

void LoadingPanel::Appear(Events::EventArgs* args) {
  // Null arguments also give a null flag, hence a restart.
  const auto* flag = dynamic_cast<const Events::BoolArgs*>(args);
  const bool finishGame = flag != nullptr && flag->value;
  looneyToons->CloseTheCircle(appearTime, finishGame);
}

void LoadingPanel::Disappear() {
  looneyToons->OpenTheCircle(disappearTime);
}

void LoadingPanel::Close() {
  gameObject().SetActive(false);
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::LoadingPanel);
