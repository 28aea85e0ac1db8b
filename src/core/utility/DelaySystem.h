// The pending delays of the running engine, checked once per frame after the updates.
#pragma once

#include "core/utility/Delayer.h"
#include "platform/app/System.h"
#include "platform/object/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace Veltrane::Utility {

class DelaySystem : public engine::System {
 public:
  explicit DelaySystem(engine::Engine& engine);

  struct Pending {
    int32_t id;
    double end;
    bool bound;  // skip the action once `owner` is gone
    engine::RefBase owner;
    Delayer::Action action;
    double interval = 0;               // > 0: runs again every `interval` seconds
    std::shared_ptr<const bool> live;  // set: the action runs only while it holds true
  };

  void Add(Pending pending) { pending_.push_back(std::move(pending)); }
  size_t pendingCount() const { return pending_.size(); }
  void OnAfterUpdate() override;

  // Calls the action of a delay whose time has come, unless it was cancelled or its owner is gone.
  static void Fire(Pending& pending);

 private:
  engine::Engine& engine_;
  std::vector<Pending> pending_;
  std::vector<Pending> repeating_;  // fired this frame and due again, put back after the pass
};

}  // namespace Veltrane::Utility
