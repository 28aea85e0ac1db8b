// How level behaviours reach the bus: level handlers that go at the level's end, and that a
// behaviour destroyed before then takes off the bus itself, so no raise reaches a dead object.
#pragma once

#include "core/events/EventHandler.h"
#include "core/events/EventTypes.h"
#include "platform/object/Ref.h"

namespace Veltrane::Managers {
class MainManager;
}

class LevelBus {
 public:
  // Registers on the root manager's bus with automatic removal at the end of the level.
  void Register(EventTypes eventType, const Veltrane::Managers::Events::EventHandler& handler);
  // Takes the handler off the bus it was registered on, if that bus's root still lives.
  void Unregister(EventTypes eventType,
                  const Veltrane::Managers::Events::EventHandler& handler) const;
  // The same for the stationary chain, which carries the input controls' drags.
  void RegisterOnStationary(const Veltrane::Managers::Events::EventHandler& handler);
  void UnregisterOnStationary(const Veltrane::Managers::Events::EventHandler& handler) const;

 private:
  engine::Ref<Veltrane::Managers::MainManager> root_;
};
