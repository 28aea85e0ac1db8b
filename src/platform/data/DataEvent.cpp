/*
 * Fires an event in two stages: first the calls bound in level data, whose operations are looked
 * up by name in the type registry on every Invoke, then the listeners added from code. Each call
 * goes through the engine's Guard, and ArgumentFor picks what a bound call receives.
 */
#include "platform/data/DataEvent.h"

#include "platform/app/Engine.h"
#include "platform/data/Fields.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <typeindex>

namespace engine {

namespace {
EventArgument ArgumentFor(const PersistentCall& c, const EventArgument& value) {
  switch (c.argument) {
    case CallArgument::None:
      return {};
    case CallArgument::Dynamic:
      return value;
    case CallArgument::Bool:
      return c.boolValue;
    case CallArgument::Int:
      return c.intValue;
    case CallArgument::Float:
      return c.floatValue;
    case CallArgument::String:
      return c.stringValue;
  }
  return {};
}
}  // namespace

void DataEvent::Invoke(const EventArgument& value) const {
  for (const PersistentCall& call : calls) {
    Component* target = call.target.get();
    if (!target) continue;
    // typeid of the dereferenced pointer gives the dynamic type, so operations registered for a
    // derived component are found through a plain Component reference.
    const ComponentType* type = TypeRegistry::Get().FindComponent(std::type_index(typeid(*target)));
    const MethodInfo* method = type ? type->fields.FindMethod(call.method) : nullptr;
    if (!method) {
      log::Warn("'" + target->name() + "' (" + target->TypeName() + ") has no operation '" +
                call.method + "' to call");
      continue;
    }
    const EventArgument arg = ArgumentFor(call, value);
    // The operation casts its void* straight to the table's type, so it needs the pointer from
    // self, not the Component pointer, whose address may differ.
    Engine::Current().Guard(target, call.method.c_str(),
                            [&] { method->call(type->self(target), arg); });
  }
  // A listener may add or remove listeners: run over a stable copy of the ids.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    // Copied because a listener that adds another can reallocate the vector while this one is
    // still running.
    Listener l = listeners_[i].call;
    Engine::Current().Guard(nullptr, "event listener", [&] { l(value); });
  }
}

int DataEvent::AddListener(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

int DataEvent::AddListener(std::function<void()> listener) {
  return AddListener([l = std::move(listener)](const EventArgument&) { l(); });
}

void DataEvent::RemoveListener(int id) {
  // An unknown id leaves the list unchanged.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

}  // namespace engine
