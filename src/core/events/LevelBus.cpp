/*
 * Connects level objects to the root manager's bus. Registering demands a booted bus and throws
 * without one, while unregistering quietly does nothing once the root or its bus is gone.
 */
#include "core/events/LevelBus.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"

#include <stdexcept>

using Veltrane::Managers::MainManager;

namespace {
Veltrane::Managers::Events::EventManager& BootedBus(MainManager& root) {
  auto* bus = root.EventManager();
  if (!bus)
    throw std::logic_error("a level object woke before the root manager's boot made the event bus");
  return *bus;
}
}  // namespace

void LevelBus::Register(EventTypes eventType,
                        const Veltrane::Managers::Events::EventHandler& handler) {
  MainManager* root = MainManager::Instance();
  BootedBus(*root).Register(eventType, handler, true);
  // Remembered only after registration succeeded; both kinds of handler share this one root.
  root_ = root;
}

void LevelBus::RegisterOnStationary(const Veltrane::Managers::Events::EventHandler& handler) {
  MainManager* root = MainManager::Instance();
  BootedBus(*root).RegisterOnStationary(handler, true);
  root_ = root;
}

void LevelBus::UnregisterOnStationary(
    const Veltrane::Managers::Events::EventHandler& handler) const {
  if (MainManager* root = root_.get())
    if (auto* bus = root->EventManager()) bus->UnregisterOnStationary(handler);
}

void LevelBus::Unregister(EventTypes eventType,
                          const Veltrane::Managers::Events::EventHandler& handler) const {
  // Uses the remembered root, not Instance(), so the handler leaves the bus it joined. The bus
  // keeps its removal record, which at level end leaves the chain unchanged if no equal handler
  // remains.
  if (MainManager* root = root_.get())
    if (auto* bus = root->EventManager()) bus->Unregister(eventType, handler);
}
