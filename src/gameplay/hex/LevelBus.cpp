/*
 * Passes handler registrations on to the main manager's event bus and remembers that manager, so a
 * removal goes to the same one.
 */
#include "gameplay/hex/LevelBus.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"

using Veltrane::Managers::MainManager;

void LevelBus::Register(EventTypes eventType,
                        const Veltrane::Managers::Events::EventHandler& handler) {
  MainManager* root = MainManager::Instance();
  root_ = root;
  root->EventManager()->Register(eventType, handler, true);
}

void LevelBus::Unregister(EventTypes eventType,
                          const Veltrane::Managers::Events::EventHandler& handler) const {
  // With no remembered manager or no bus left, removal does nothing.
  if (MainManager* root = root_.get())
    if (auto* bus = root->EventManager()) bus->Unregister(eventType, handler);
}
