// TimerSystem: the pooled timer records and the pass that fires them once per frame, right after
// the tweens. Records live in fixed chunks so an action may subscribe timers while it runs.
#pragma once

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
  explicit TimerSystem(Engine& engine);
  ~TimerSystem() override;

  // The running engine's timer system; Require throws std::logic_error when there is none.
  static TimerSystem* Current();
  static TimerSystem& Require();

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
  static constexpr uint32_t kChunk = 256;

  Record& At(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
  const Record& At(uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  const Record* Find(Subscription s) const;
  bool OwnerEnds(const Record& r) const;
  void Fire(uint32_t index, double now);
  void Grow();
  void Compact();

  Engine& engine_;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // in subscription order
  TimerSystem* previous_ = nullptr;
};

}  // namespace engine
