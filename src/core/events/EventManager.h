// The event bus: per event an ordered chain of handlers, level handlers removed when the level
// ends, and a separate stationary chain for continuous input.
#pragma once

#include "core/events/EventCallback.h"
#include "core/events/EventHandler.h"
#include "core/events/EventTypes.h"
#include "core/events/HandlerChain.h"

#include <array>
#include <functional>
#include <vector>

namespace Veltrane::Managers::Events {

class EventManager {
 public:
  using SimpleCallback = std::function<void(bool)>;

  EventManager();

  // Seeds every event with an empty chain and puts the automatic removal first on LevelFinish and
  // LevelRestart. Called once, right after construction.
  void Initialize();

  void Register(EventTypes eventType, const EventHandler& callback, bool autoUnregister);
  void Unregister(EventTypes eventType, const EventHandler& callback);
  // Calls the chain the event holds now; handlers added or removed meanwhile change later raises.
  void InvokeEvent(EventTypes eventType, EventArgs* eventArgs) {
    const HandlerChain chain = events[Index(eventType)];
    chain.Invoke(eventArgs);
  }
  // Removes every handler registered for removal; `args` is ignored.
  void AutoUnregister(EventArgs* args);

  void RegisterOnStationary(const EventHandler& callback, bool autoUnregister);
  void UnregisterOnStationary(const EventHandler& callback);
  void RunOnStationary(Vector3Args* args) {
    const HandlerChain chain = onStationary;
    chain.Invoke(args);
  }

  // Read access for tests and tools.
  const HandlerChain& ChainOf(EventTypes eventType) const { return events[Index(eventType)]; }
  const HandlerChain& StationaryChain() const { return onStationary; }
  const std::vector<EventCallback>& AutoUnregisterEvents() const { return autoUnregisterEvents; }
  const std::vector<EventCallback>& FastEvents() const { return fastEvents; }

 private:
  static size_t Index(EventTypes t) { return static_cast<size_t>(t); }

  std::vector<EventCallback> autoUnregisterEvents;
  std::vector<EventCallback> fastEvents;
  std::array<HandlerChain, kEventTypeCount> events;
  HandlerChain onStationary;
};

}  // namespace Veltrane::Managers::Events
