#include "core/events/LevelBus.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"

#include <stdexcept>

using Veltrane::Managers::MainManager;

void LevelBus::Register(EventTypes eventType,
                        const Veltrane::Managers::Events::EventHandler& handler) {
  MainManager* root = MainManager::Instance();
  auto* bus = root->EventManager();
  if (!bus)
    throw std::logic_error(
        "a hex-tile level object woke before the root manager's boot made "
        "the event bus");
  root_ = root;
  bus->Register(eventType, handler, true);
}

void LevelBus::Unregister(EventTypes eventType,
                          const Veltrane::Managers::Events::EventHandler& handler) const {
  if (MainManager* root = root_.get())
    if (auto* bus = root->EventManager()) bus->Unregister(eventType, handler);
}
