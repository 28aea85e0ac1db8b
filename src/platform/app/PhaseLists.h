// Per-phase lists of behaviours that override a hook. Removal leaves a hole that is compacted
// after the pass, so behaviours created or destroyed during a pass never invalidate it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

enum class Phase : int { Start = 0, FixedUpdate = 1, Update = 2, LateUpdate = 3 };
inline constexpr int kPhaseCount = 4;

class PhaseLists {
 public:
  void Add(Phase phase, Behaviour& b);
  void Remove(Phase phase, Behaviour& b);
  // Calls `call` for each behaviour present when the pass starts (and still present).
  template <class F>
  void ForEach(Phase phase, F&& call) {
    List& l = lists_[static_cast<int>(phase)];
    ++l.iterating;
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = l.items[i]) call(*b);
    --l.iterating;
    if (l.iterating == 0 && l.holes) Compact(phase);
  }
  size_t Count(Phase phase) const;

 private:
  struct List {
    std::vector<Behaviour*> items;
    size_t holes = 0;
    int iterating = 0;
  };
  void Compact(Phase phase);
  List lists_[kPhaseCount];
};

}  // namespace engine
