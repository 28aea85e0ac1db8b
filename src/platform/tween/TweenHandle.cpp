// The operations behind Tween and Sequence handles. A handle whose tween has ended, or that never
// named one, does nothing; a tween inside a sequence follows the sequence's clock and lifetime.
#include "platform/tween/Tween.h"

#include "platform/app/Engine.h"
#include "platform/tween/TweenSystem.h"

#include <stdexcept>

namespace engine {

using detail::kNoTween;
using detail::TweenId;
using detail::TweenRecord;
using detail::TweenState;

namespace {

// Result of a handle lookup: both pointers are set, or both are null.
struct Found {
  TweenSystem* system = nullptr;
  TweenRecord* record = nullptr;
  explicit operator bool() const { return record != nullptr; }
};

// Serial 0, no current engine, no tween system, an unknown id and a record that is not Active all
// give an empty result, which is how calls on ended tweens come to do nothing.
Found Lookup(TweenId id) {
  if (id.serial == 0) return {};
  Engine* engine = Engine::TryCurrent();
  TweenSystem* s = engine ? engine->Find<TweenSystem>() : nullptr;
  if (!s) return {};
  TweenRecord* r = s->Find(id);
  if (!r || r->state != TweenState::Active) return {};
  return {s, r};
}

// Lookup for a call that changes the record: the frame pass hands back what it holds of it.
Found Edit(TweenId id) {
  Found f = Lookup(id);
  // Touch comes before the caller's write, so the frame pass gives up its held state before the
  // record changes.
  if (f) f.system->Touch(id.index);
  return f;
}

}  // namespace

namespace detail {

bool TweenIsActive(TweenId id) {
  Found f = Lookup(id);
  return f && f.system->IsLive(id.index);
}

// Climbs the parent links to the outermost sequence, whose pause flag and delay decide, while the
// started flag is the tween's own. A started child of a paused sequence therefore reports false.
bool TweenIsPlaying(TweenId id) {
  Found f = Lookup(id);
  if (!f || !f.system->IsLive(id.index)) return false;
  uint32_t root = id.index;
  while (f.system->At(root).parent != kNoTween) root = f.system->At(root).parent;
  const TweenRecord& top = f.system->At(root);
  return !top.paused && f.record->started && f.system->ElapsedOf(root) >= top.delay;
}

void TweenKill(TweenId id, bool complete) {
  Found f = Lookup(id);
  // A child is left alone even when complete is true; only its sequence may end it.
  if (!f || f.record->parent != kNoTween) return;
  f.system->Kill(id.index, complete);
}

void TweenSetEase(TweenId id, const EaseCurve& curve) {
  if (Found f = Edit(id)) f.record->ease = curve;
}

void TweenSetDelay(TweenId id, float seconds) {
  // Written as a negated comparison so that NaN is rejected too. The check precedes the lookup, so
  // a bad delay throws even on an ended tween.
  if (!(seconds >= 0.f)) throw std::invalid_argument("tween delay must be >= 0 seconds");
  Found f = Lookup(id);
  if (!f || f.record->started) return;  // a delay only matters before the start
  f.record->delay = seconds;
}

void TweenSetLoops(TweenId id, int count, LoopType type) {
  Found f = Edit(id);
  if (!f) return;
  if (count < 0 && f.record->parent != kNoTween)
    throw std::invalid_argument("tween loops: a tween inside a sequence cannot loop for ever");
  // Any negative count is stored as -1 and 0 becomes a single loop: -5 gives -1, 0 gives 1, 3
  // stays 3.
  f.record->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  f.record->loopType = type;
}

void TweenSetUnscaled(TweenId id, bool unscaled) {
  if (Found f = Edit(id)) f.record->unscaled = unscaled;
}

void TweenSetTarget(TweenId id, Object* target) {
  if (Found f = Edit(id)) {
    TweenSystem::Bind(f.record->link, target);
    // Runs after Bind because the link must already name the new target.
    f.record->RefreshBound();
  }
}

void TweenSetSnapping(TweenId id, bool snapping) {
  if (Found f = Edit(id)) f.record->snapping = snapping;
}

void TweenSetPaused(TweenId id, bool paused) {
  if (Found f = Edit(id)) f.record->paused = paused;
}

void TweenOnComplete(TweenId id, SmallFunction<void()>&& action) {
  if (Found f = Edit(id)) {
    f.record->onComplete = std::move(action);
    // The flag is read from the stored callback, since the move has emptied action. An empty
    // callback thus clears both the old function and its flag.
    f.record->hasOnComplete = static_cast<bool>(f.record->onComplete);
  }
}

void TweenOnUpdate(TweenId id, SmallFunction<void()>&& action) {
  if (Found f = Edit(id)) {
    f.record->onUpdate = std::move(action);
    f.record->hasOnUpdate = static_cast<bool>(f.record->onUpdate);
  }
}

float TweenElapsed(TweenId id) {
  Found f = Lookup(id);
  return f ? static_cast<float>(f.system->ElapsedOf(id.index)) : 0.f;
}

float TweenDuration(TweenId id) {
  Found f = Lookup(id);
  return f ? f.record->duration : 0.f;
}

}  // namespace detail

// ---- sequences ----

namespace {

// The two lookups fail differently: an ended sequence is ignored, but an ended tween added to a
// running sequence throws. The sequence is checked first, so adding an ended tween to an ended
// sequence does nothing.
void AddTo(TweenId sequence, const Tween& tween, TweenSystem::Placement placement, double at) {
  Found s = Lookup(sequence);
  if (!s) return;  // the sequence has ended: nothing to add to
  Found t = Lookup(tween.id());
  if (!t) throw std::invalid_argument("tween sequence: the tween has already ended");
  s.system->AddToSequence(sequence.index, tween.id().index, placement, at);
}

}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
  // The time argument is 0 here and in Join; only Insert passes a caller's time.
  AddTo(id_, tween, TweenSystem::Placement::Append, 0);
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  AddTo(id_, tween, TweenSystem::Placement::Join, 0);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  AddTo(id_, tween, TweenSystem::Placement::Insert, atSeconds);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (Found s = Lookup(id_)) s.system->AddInterval(id_.index, seconds);
  return *this;
}

void Sequence::AppendCallbackImpl(SmallFunction<void()>&& action) const {
  // If the sequence has ended, action is not moved from, and the temporary made by AppendCallback
  // destroys it without running it.
  if (Found s = Lookup(id_)) s.system->AddCallback(id_.index, std::move(action));
}

}  // namespace engine
