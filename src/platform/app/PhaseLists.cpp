/*
 * Records each behaviour's index in every phase list it joins in its own slots_, so a second Add
 * does nothing and Remove needs no search.
 */
#include "platform/app/PhaseLists.h"

#include "platform/object/Behaviour.h"

namespace engine {

void PhaseLists::Add(Phase phase, Behaviour& b) {
  const int p = static_cast<int>(phase);
  if (b.slots_[p] >= 0) return;
  List& l = lists_[p];
  b.slots_[p] = static_cast<int>(l.items.size());
  l.items.push_back(&b);
}

void PhaseLists::Remove(Phase phase, Behaviour& b) {
  const int p = static_cast<int>(phase);
  const int slot = b.slots_[p];
  if (slot < 0) return;
  List& l = lists_[p];
  l.items[static_cast<size_t>(slot)] = nullptr;
  b.slots_[p] = -1;
  ++l.holes;
  // During a pass the hole stays, since ForEach walks by index; the outermost pass compacts when
  // it ends.
  if (l.iterating == 0) Compact(phase);
}

size_t PhaseLists::Count(Phase phase) const {
  const List& l = lists_[static_cast<int>(phase)];
  return l.items.size() - l.holes;
}

// Closes the holes in order: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
void PhaseLists::Compact(Phase phase) {
  const int p = static_cast<int>(phase);
  List& l = lists_[p];
  size_t out = 0;
  for (size_t i = 0; i < l.items.size(); ++i) {
    Behaviour* b = l.items[i];
    if (!b) continue;
    b->slots_[p] = static_cast<int>(out);
    l.items[out++] = b;
  }
  l.items.resize(out);
  l.holes = 0;
}

}  // namespace engine
