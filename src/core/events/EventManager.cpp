#include "core/events/EventManager.h"

#include <algorithm>

namespace Veltrane::Managers::Events {

EventManager::EventManager() {
  autoUnregisterEvents.reserve(64);
  fastEvents.reserve(8);
}

void EventManager::Initialize() {
  for (size_t i = 0; i < kEventTypeCount; ++i) events[i] = EventHolder<EventArgs>().OnEvent;
  onStationary = events[Index(EventTypes::OnStationary)];
  // From here on the stationary chain and the OnStationary entry of `events` are independent.
  const EventHandler removal = EventHandler::Bind<&EventManager::AutoUnregister>(this);
  Register(EventTypes::LevelFinish, removal, false);
  Register(EventTypes::LevelRestart, removal, false);
}

void EventManager::Register(EventTypes eventType, const EventHandler& callback,
                            bool autoUnregister) {
  HandlerChain& chain = events[Index(eventType)];
  chain = chain.Combine(callback);
  if (autoUnregister) autoUnregisterEvents.emplace_back(eventType, callback);
}

void EventManager::Unregister(EventTypes eventType, const EventHandler& callback) {
  HandlerChain& chain = events[Index(eventType)];
  chain = chain.Remove(callback);
}

void EventManager::AutoUnregister(EventArgs*) {
  // Removing from a chain never calls a handler, so these loops see stable lists.
  for (const EventCallback& record : autoUnregisterEvents)
    Unregister(record.eventType, record.callback);
  for (const EventCallback& record : fastEvents)
    onStationary = onStationary.Remove(record.callback);
  // fastEvents keeps its records: each level end takes their handlers out of the chain again.
  autoUnregisterEvents.clear();
}

void EventManager::RegisterOnStationary(const EventHandler& callback, bool autoUnregister) {
  onStationary = onStationary.Combine(callback);
  if (autoUnregister) fastEvents.emplace_back(EventTypes::OnStationary, callback);
}

void EventManager::UnregisterOnStationary(const EventHandler& callback) {
  onStationary = onStationary.Remove(callback);
  // Drops this handler's own record. Dropping another handler's record instead would leave that
  // handler on the chain after its level, calling into an object that is gone.
  auto it = std::find_if(fastEvents.begin(), fastEvents.end(),
                         [&](const EventCallback& r) { return r.callback == callback; });
  if (it != fastEvents.end()) fastEvents.erase(it);
}

}  // namespace Veltrane::Managers::Events
