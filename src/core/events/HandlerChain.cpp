/*
 * Builds changed chains by copying the handlers into a fresh list, leaving the old list untouched
 * for a raise still walking it.
 */
#include "core/events/HandlerChain.h"

namespace Veltrane::Managers::Events {

HandlerChain HandlerChain::Combine(const EventHandler& handler) const {
  auto next = std::make_shared<std::vector<EventHandler>>();
  next->reserve(size() + 1);
  if (list_) next->assign(list_->begin(), list_->end());
  next->push_back(handler);
  return HandlerChain(std::move(next));
}

HandlerChain HandlerChain::Remove(const EventHandler& handler) const {
  if (!list_) return *this;
  // Searches from the back, so with A, B, A, removing A leaves A, B: the latest registration goes
  // first.
  for (size_t i = list_->size(); i-- > 0;) {
    if (!((*list_)[i] == handler)) continue;
    if (list_->size() == 1) return HandlerChain();
    auto next = std::make_shared<std::vector<EventHandler>>();
    next->reserve(list_->size() - 1);
    for (size_t j = 0; j < list_->size(); ++j)
      if (j != i) next->push_back((*list_)[j]);
    return HandlerChain(std::move(next));
  }
  return *this;
}

}  // namespace Veltrane::Managers::Events
