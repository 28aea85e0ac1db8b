/*
 * Picks one control hint when initialised, then shows or hides the whole panel object as level
 * events arrive. The scheme is read once, so a later change to it does not switch the hint.
 */
#include "ui/TutorialPanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"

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
  // None has no hint, so the list is not indexed for it, though the panel still appears. A scheme
  // of value 6 uses entry 5.
  if (scheme != ControllerType::None)  // the hint of each scheme sits at its index - 1
    engine::RequiredAt(tutorialPanels, static_cast<size_t>(tutorialId), *this, "tutorialPanels")
        .SetActive(true);
  Appear(nullptr);
}

void TutorialPanel::Hide(Veltrane::Managers::Events::EventArgs*) {
  // The subscriptions are kept, so a later finish or restart event can bring the object back
  // through Show.
  gameObject().SetActive(false);
}

void TutorialPanel::Show(Veltrane::Managers::Events::EventArgs*) {
  gameObject().SetActive(true);
}

ENGINE_REGISTER(TutorialPanel);
