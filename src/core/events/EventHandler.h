// A bus handler: an object and one of its operations (or a free function); two handlers are equal
// when both match, so a handler made anew for the same object and operation unregisters the old
// one.
#pragma once

#include "core/events/EventArgs.h"

namespace Veltrane::Managers::Events {

class EventHandler {
 public:
  using Thunk = void (*)(void* target, EventArgs* args);

  EventHandler() = default;

  // EventHandler::Bind<&GameManager::LevelLoaded>(this)
  template <auto Method, class T>
  static EventHandler Bind(T* target) {
    return EventHandler(target, &CallMember<T, Method>);
  }
  // A free function taking the event's record.
  static EventHandler FromFunction(void (*function)(EventArgs*)) {
    return EventHandler(reinterpret_cast<void*>(function), &CallFunction);
  }

  void operator()(EventArgs* args) const { thunk_(target_, args); }
  explicit operator bool() const { return thunk_ != nullptr; }
  const void* target() const { return target_; }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.target_ == b.target_ && a.thunk_ == b.thunk_;
  }

 private:
  EventHandler(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

  // One thunk per (class, operation): its address identifies the operation.
  template <class T, auto Method>
  static void CallMember(void* target, EventArgs* args) {
    (static_cast<T*>(target)->*Method)(args);
  }
  static void CallFunction(void* target, EventArgs* args) {
    reinterpret_cast<void (*)(EventArgs*)>(target)(args);
  }

  void* target_ = nullptr;
  Thunk thunk_ = nullptr;
};

}  // namespace Veltrane::Managers::Events
