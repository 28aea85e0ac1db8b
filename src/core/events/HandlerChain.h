// An ordered, immutable list of handlers. Every change makes a new list, so a raise that took a
// chain keeps calling exactly what it took; taking one is a reference-count increment, no
// allocation.
#pragma once

#include "core/events/EventHandler.h"

#include <memory>
#include <vector>

namespace Veltrane::Managers::Events {

class HandlerChain {
 public:
  HandlerChain() = default;

  bool empty() const { return !list_ || list_->empty(); }
  size_t size() const { return list_ ? list_->size() : 0; }

  // A new chain with `handler` appended.
  HandlerChain Combine(const EventHandler& handler) const;
  // A new chain without the last handler equal to `handler`; the same chain when there is none,
  // the empty chain when nothing is left.
  HandlerChain Remove(const EventHandler& handler) const;

  // Calls every handler in order; a handler that throws ends the call and the failure goes on.
  // Call it on a chain you hold (a copy), so changes made by handlers cannot free it meanwhile.
  void Invoke(EventArgs* args) const {
    if (!list_) return;
    for (const EventHandler& h : *list_) h(args);
  }

  const std::vector<EventHandler>* handlers() const { return list_.get(); }

 private:
  explicit HandlerChain(std::shared_ptr<const std::vector<EventHandler>> list)
      : list_(std::move(list)) {}
  std::shared_ptr<const std::vector<EventHandler>> list_;
};

}  // namespace Veltrane::Managers::Events
