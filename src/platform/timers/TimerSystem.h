// TimerSystem: the pooled timer records and the pass that fires them once per frame, right after
// the tweens. Records live in fixed chunks so an action may subscribe timers while it runs.
#pragma once

#include "platform/app/RecordPool.h"
#include "platform/app/System.h"
#include "platform/timers/Timers.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
namespace detail {
struct Anchor;
}

class TimerSystem final : public System {
 public:
  // Right after the tweens: the "tweens and timers" step.
  static constexpr SystemOrder kOrder = SystemOrder::Timers;

  explicit TimerSystem(Engine& engine);

  void OnAfterUpdate() override;

  enum class Kind : uint8_t { Once, Repeat, EveryFrame };
  Subscription Start(Kind kind, float seconds, timers::Action&& action,
                     const timers::TimerOptions& options);
  void Dispose(Subscription s);
  bool IsActive(Subscription s) const;
  int activeCount() const;

 private:
  struct Record {
    uint32_t serial = 0;
    bool active = false;
    Kind kind = Kind::Once;
    bool unscaled = false;
    bool untilDisabled = false;
    double due = 0;                          // clock reading at which it fires next
    double period = 0;                       // Repeat
    std::shared_ptr<detail::Anchor> anchor;  // set: bound to an owner
    GameObject* ownerObject = nullptr;       // the owner, or the owner's game object
    Component* ownerComponent = nullptr;     // the owner when it is a component
    timers::Action action;
  };
  const Record* Find(Subscription s) const;
  bool OwnerEnds(const Record& r) const;
  void Fire(uint32_t index, double now);
  void Compact();

  Engine& engine_;
  RecordPool<Record> records_;
  std::vector<uint32_t> active_;  // in subscription order
};

}  // namespace engine
