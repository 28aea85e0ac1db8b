/*
 * Gives objects unique ids and clears the shared anchor on death or deletion, so weak handles read
 * null.
 */
#include "platform/object/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
  if (anchor_) anchor_->object = nullptr;
}

const std::shared_ptr<detail::Anchor>& Object::Anchor() {
  if (!anchor_) {
    anchor_ = std::make_shared<detail::Anchor>();
    // An anchor first requested after death starts out null.
    anchor_->object = alive_ ? this : nullptr;
  }
  return anchor_;
}

void Object::MarkDead() {
  alive_ = false;
  destroyPending_ = false;
  if (anchor_) anchor_->object = nullptr;
}

}  // namespace engine
