// TweenSystem: the pool of tween records and the pass that advances them once per frame, after
// Update. Records live in fixed chunks so callbacks may start tweens while one runs.
#pragma once

#include "platform/app/RecordPool.h"
#include "platform/app/System.h"
#include "platform/tween/TweenLane.h"
#include "platform/tween/TweenRecord.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class TweenSystem final : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Tweens;

  explicit TweenSystem(Engine& engine);

  void OnAfterUpdate() override;

  // A new active top-level record with the default easing.
  uint32_t Create(detail::TweenProperty property, float duration);
  detail::TweenRecord& At(uint32_t index) { return records_[index]; }
  detail::TweenId IdOf(uint32_t index) { return {index, At(index).serial}; }
  // The record `id` names, unless it has been freed (the index reused or out of range).
  detail::TweenRecord* Find(detail::TweenId id);

  static void Bind(detail::TweenBinding& binding, Object* object);
  // Active, and every sequence it sits in is active too.
  bool IsLive(uint32_t index);

  void Kill(uint32_t index, bool complete);
  int KillBoundTo(Object* target, bool complete);
  int KillAll(bool complete);
  int activeCount() const;

  // Sequence building; throw std::invalid_argument for tweens that cannot be added.
  enum class Placement { Append, Join, Insert };
  void AddToSequence(uint32_t sequence, uint32_t child, Placement placement, double at = 0);
  void AddCallback(uint32_t sequence, SmallFunction<void()>&& action);
  void AddInterval(uint32_t sequence, double seconds);

  size_t capacity() const { return records_.capacity(); }

  // Before anything outside the frame pass changes a record: the record gets its hot state back
  // from the pass's lane, and the pass learns that records changed under it.
  void Touch(uint32_t index);
  // The record's elapsed time, wherever it is kept now.
  double ElapsedOf(uint32_t index);

 private:
  enum class Advance : uint8_t { Running, Ended, Slow };
  template <class F>
  void Call(uint32_t index, const char* hook, F&& step);
  Advance AdvanceRunning(uint32_t index, detail::TweenRecord& r);
  void PassBatch(size_t first, size_t count, float scaled, float unscaled, bool& compact);
  void AdvanceOne(size_t slot, float scaled, float unscaled, bool& compact);
  void AfterSetter(size_t slot, bool& compact);
  static bool LaneWorthy(const detail::TweenRecord& r);
  bool Goto(uint32_t index, double time);
  void GotoChildren(uint32_t sequence, double position);
  void ResetChildren(uint32_t sequence);
  bool Alive(uint32_t index, uint32_t serial) {
    detail::TweenRecord& r = At(index);
    return r.serial == serial && r.state == detail::TweenState::Active;
  }
  detail::TweenRecord& CheckedSequence(uint32_t sequence);
  void Link(uint32_t sequence, uint32_t child, double start);
  void Free(uint32_t index);
  void Compact();

  Engine& engine_;
  RecordPool<detail::TweenRecord> records_;
  std::vector<uint32_t> active_;  // top-level records in start order
  detail::TweenLane lane_;        // parallel to active_
  uint32_t edits_ = 0;            // changes to records made outside the pass, counted
};

}  // namespace engine
