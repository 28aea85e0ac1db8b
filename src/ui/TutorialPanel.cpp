#include "ui/TutorialPanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

#include <stdexcept>
#include <string>

using Veltrane::Managers::ControllerType;
using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

void TutorialPanel::Initialize() {
  PanelManager::Initialize();
  auto* bus = MainManager::Instance()->EventManager();
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&TutorialPanel::Hide>(this), false);
  const EventHandler show = EventHandler::Bind<&TutorialPanel::Show>(this);
  bus->Register(EventTypes::LevelFinish, show, false);
  bus->Register(EventTypes::LevelRestart, show, false);
  const ControllerType scheme = MainManager::Instance()->EditorGameSettings()->controllerType;
  tutorialId = static_cast<int>(scheme) - 1;
  if (scheme != ControllerType::None) {
    if (tutorialId >= static_cast<int>(tutorialPanels.size()) || !tutorialPanels[tutorialId])
      throw std::out_of_range("TutorialPanel '" + gameObject().name() + "': no hint at index " +
                              std::to_string(tutorialId) + " for the input scheme");
    tutorialPanels[tutorialId]->SetActive(true);
  }
  Appear(nullptr);
}

void TutorialPanel::Hide(Veltrane::Managers::Events::EventArgs*) {
  gameObject().SetActive(false);
}

void TutorialPanel::Show(Veltrane::Managers::Events::EventArgs*) {
  gameObject().SetActive(true);
}

ENGINE_REGISTER(TutorialPanel);
