// Raises an event bound in level data; a target for animation and UI events.
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

namespace Veltrane::Utility {

class ZkEventTrigger : public engine::Behaviour {
 public:
  engine::DataEvent myEvent;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkEventTrigger, myEvent));
  }
  void Raise() { myEvent.Invoke(); }
};

}  // namespace Veltrane::Utility
