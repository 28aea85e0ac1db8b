// DataEvent: an event bound in level data to operations of components, called by name
// (a button's click, a path follower's end), plus listeners added in code.
//
//   "onEnd": { "calls": [
//     { "target": {"ref": "car-3", "component": "Car"}, "method": "StartReturn" } ] }
#pragma once

#include "platform/data/FieldTable.h"
#include "platform/data/Fields.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Which value a bound call passes: none, the event's own value, or a fixed one from data.
enum class CallArgument { None, Dynamic, Bool, Int, Float, String };
ENGINE_ENUM(CallArgument, None, Dynamic, Bool, Int, Float, String)

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  CallArgument argument = CallArgument::None;
  bool boolValue = false;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PersistentCall, target));
    f(ENGINE_FIELD(PersistentCall, method));
    f(ENGINE_FIELD(PersistentCall, argument));
    f(ENGINE_FIELD(PersistentCall, boolValue));
    f(ENGINE_FIELD(PersistentCall, intValue));
    f(ENGINE_FIELD(PersistentCall, floatValue));
    f(ENGINE_FIELD(PersistentCall, stringValue));
  }
};

class DataEvent {
 public:
  using Listener = std::function<void(const EventArgument&)>;

  std::vector<PersistentCall> calls;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(DataEvent, calls));
  }

  // Runs the bound calls in order, then the listeners. A call whose target is gone is skipped; a
  // call naming an operation the target does not have is logged and skipped; a failing call is
  // logged and the rest still run.
  void Invoke(const EventArgument& value = {}) const;

  // Listeners added in code; the id removes one again.
  int AddListener(Listener listener);
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
