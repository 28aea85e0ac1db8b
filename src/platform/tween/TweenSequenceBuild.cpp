// Building sequences: placing fresh tweens, callbacks and intervals on a sequence's timeline.
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

using detail::kNoTween;
using detail::TweenProperty;
using detail::TweenRecord;
using detail::TweenState;

TweenRecord& TweenSystem::CheckedSequence(uint32_t sequence) {
  TweenRecord& s = At(sequence);
  if (s.property != TweenProperty::Sequence)
    throw std::invalid_argument("tween sequence: the handle is not a sequence");
  if (s.started)
    throw std::invalid_argument("tween sequence: a sequence cannot change once it has started");
  return s;
}

// Children are kept in the order they were added, not by start time, and GotoChildren walks them
// in that order.
void TweenSystem::Link(uint32_t sequence, uint32_t child, double start) {
  TweenRecord& s = At(sequence);
  TweenRecord& c = At(child);
  c.parent = sequence;
  c.startInParent = start;
  c.nextSibling = kNoTween;
  if (s.lastChild == kNoTween)
    s.firstChild = child;
  else
    At(s.lastChild).nextSibling = child;
  s.lastChild = child;
  // The length only grows. Span counts the child's delay and loops: one placed at 1 s with a 0.5 s
  // delay and two 1 s loops ends at 3.5 s.
  s.duration = static_cast<float>(std::max<double>(s.duration, start + c.Span()));
}

void TweenSystem::AddToSequence(uint32_t sequence, uint32_t child, Placement placement, double at) {
  // Counted before the checks, so a pass in progress stops its lane run even when this call
  // throws.
  ++edits_;
  TweenRecord& s = CheckedSequence(sequence);
  TweenRecord& c = At(child);
  if (c.state != TweenState::Active)
    throw std::invalid_argument("tween sequence: the tween has already ended");
  if (c.parent != kNoTween)
    throw std::invalid_argument("tween sequence: the tween is already in a sequence");
  // Time spent in the delay counts as running too.
  if (c.started || c.elapsed > 0)
    throw std::invalid_argument("tween sequence: the tween has already started running");
  // Span takes endless loops as 0, so the timeline would have no room for them.
  if (c.loops < 0)
    throw std::invalid_argument("tween sequence: a tween that loops for ever cannot be added");
  for (uint32_t i = sequence; i != kNoTween; i = At(i).parent)
    if (i == child) throw std::invalid_argument("tween sequence: a sequence cannot contain itself");
  // The negated test also turns away NaN.
  if (!(at >= 0) || !std::isfinite(at))
    throw std::invalid_argument("tween sequence: insert time must be >= 0 seconds");

  double start = 0;
  switch (placement) {
    case Placement::Append:
      start = s.duration;
      break;
    case Placement::Join:
      start = s.lastAppendStart;
      break;
    case Placement::Insert:
      start = at;
      break;
  }
  // Joins in a row share one start. Insert moves it too: after an Insert at 2 s, a Join also
  // starts at 2 s.
  if (placement != Placement::Join) s.lastAppendStart = start;
  Link(sequence, child, start);
}

void TweenSystem::AddCallback(uint32_t sequence, SmallFunction<void()>&& action) {
  CheckedSequence(sequence);
  const uint32_t child = Create(TweenProperty::Callback, 0.f);
  TweenRecord& c = At(child);
  c.onComplete = std::move(action);
  // GotoChildren reports a throwing callback against this link's component.
  c.link = At(sequence).link;
  c.RefreshBound();
  // lastAppendStart stays as it was, so a later Join still lines up with the tween before the
  // callback.
  Link(sequence, child, At(sequence).duration);
}

void TweenSystem::AddInterval(uint32_t sequence, double seconds) {
  TweenRecord& s = CheckedSequence(sequence);
  if (!(seconds >= 0) || !std::isfinite(seconds))
    throw std::invalid_argument("tween sequence: an interval must be >= 0 seconds");
  // No child is made: after 0.5 s on a 1 s timeline, the next Append starts at 1.5 s.
  s.duration = static_cast<float>(s.duration + seconds);
}

}  // namespace engine
