// One registration to undo when a level ends: the event and the handler.
#pragma once

#include "core/events/EventHandler.h"
#include "core/events/EventTypes.h"
#include "core/events/HandlerChain.h"

namespace Veltrane::Managers::Events {

struct EventCallback {
  EventCallback(EventTypes eventType, EventHandler callback)
      : eventType(eventType), callback(callback) {}
  EventTypes eventType;
  EventHandler callback;
};

// Seeds an event's chain: a fresh holder's chain is empty.
template <class T>
struct EventHolder {
  HandlerChain OnEvent;
};

}  // namespace Veltrane::Managers::Events
