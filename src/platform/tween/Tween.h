// Tween handles: what the game keeps in a field for a running tween or sequence. Every call is
// safe on a tween that has ended or was never started (it does nothing).
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/SmallFunction.h"

#include <cstdint>
#include <utility>

namespace engine {

class Object;

enum class LoopType : uint8_t {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop runs backwards
};

namespace detail {

struct TweenId {
  uint32_t index = 0;
  uint32_t serial = 0;  // 0: no tween
};

// The operations behind the handles; a stale id is ignored.
bool TweenIsActive(TweenId id);
bool TweenIsPlaying(TweenId id);
void TweenKill(TweenId id, bool complete);
void TweenSetEase(TweenId id, const EaseCurve& curve);
void TweenSetDelay(TweenId id, float seconds);
void TweenSetLoops(TweenId id, int count, LoopType type);
void TweenSetUnscaled(TweenId id, bool unscaled);
void TweenSetTarget(TweenId id, Object* target);
void TweenSetSnapping(TweenId id, bool snapping);
void TweenSetPaused(TweenId id, bool paused);
void TweenOnComplete(TweenId id, SmallFunction<void()>&& action);
void TweenOnUpdate(TweenId id, SmallFunction<void()>&& action);
float TweenElapsed(TweenId id);
float TweenDuration(TweenId id);

}  // namespace detail

// The controls shared by single tweens and sequences; each setter returns the handle again.
template <class Self>
class TweenControls {
 public:
  // Until it completes or is killed (a tween inside a sequence: until the sequence ends).
  bool IsActive() const { return detail::TweenIsActive(id_); }
  // Active, not paused and past its start delay.
  bool IsPlaying() const { return detail::TweenIsPlaying(id_); }
  // Stops the tween where it is; with `complete` it first jumps to its end state and runs its
  // completion. A tween inside a sequence is controlled by the sequence: Kill it there.
  void Kill(bool complete = false) const { detail::TweenKill(id_, complete); }
  void Complete() const { Kill(true); }

  Self SetEase(Ease ease) const { return Set(detail::TweenSetEase, StandardCurve(ease)); }
  // Back easings: the overshoot; elastic easings: the amplitude.
  Self SetEase(Ease ease, float overshootOrAmplitude) const {
    return Set(detail::TweenSetEase, EaseCurve{ease, overshootOrAmplitude, 0.f});
  }
  // Elastic easings: amplitude and period.
  Self SetEase(Ease ease, float amplitude, float period) const {
    return Set(detail::TweenSetEase, EaseCurve{ease, amplitude, period});
  }
  Self SetDelay(float seconds) const { return Set(detail::TweenSetDelay, seconds); }
  // `count` loops in all; -1 loops for ever (not allowed inside a sequence).
  Self SetLoops(int count, LoopType type = LoopType::Restart) const {
    detail::TweenSetLoops(id_, count, type);
    return self();
  }
  // true: advance on unscaled real time (runs at time scale 0); false: on game time.
  Self SetUpdate(bool unscaled) const { return Set(detail::TweenSetUnscaled, unscaled); }
  // Binds the tween to an object: when it is destroyed the tween stops silently.
  Self SetTarget(Object* target) const { return Set(detail::TweenSetTarget, target); }
  // Rounds the tweened values to whole numbers.
  Self SetSnapping(bool snapping) const { return Set(detail::TweenSetSnapping, snapping); }
  Self Pause() const { return Set(detail::TweenSetPaused, true); }
  Self Play() const { return Set(detail::TweenSetPaused, false); }

  template <class F>
  Self OnComplete(F&& action) const {
    detail::TweenOnComplete(id_, SmallFunction<void()>(std::forward<F>(action)));
    return self();
  }
  // Runs after every update of the tween's value.
  template <class F>
  Self OnUpdate(F&& action) const {
    detail::TweenOnUpdate(id_, SmallFunction<void()>(std::forward<F>(action)));
    return self();
  }

  // Seconds run since the start (delay included) and the length of one loop.
  float Elapsed() const { return detail::TweenElapsed(id_); }
  float Duration() const { return detail::TweenDuration(id_); }

  detail::TweenId id() const { return id_; }
  friend bool operator==(const TweenControls& a, const TweenControls& b) {
    return a.id_.index == b.id_.index && a.id_.serial == b.id_.serial;
  }

 protected:
  TweenControls() = default;
  explicit TweenControls(detail::TweenId id) : id_(id) {}
  detail::TweenId id_;

 private:
  Self self() const { return static_cast<const Self&>(*this); }
  template <class V>
  Self Set(void (*op)(detail::TweenId, V), V value) const {
    op(id_, value);
    return self();
  }
  template <class V>
  Self Set(void (*op)(detail::TweenId, const V&), const V& value) const {
    op(id_, value);
    return self();
  }
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::TweenId id) : TweenControls(id) {}
};

// A timeline of tweens: appended ones run one after another, joined ones alongside the last
// appended, inserted ones at a given time. Only fresh tweens (not yet started, not in another
// sequence) can be added; they are then driven by the sequence.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(detail::TweenId id) : TweenControls(id) {}
  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

  Sequence Append(const Tween& tween) const;
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  template <class F>
  Sequence AppendCallback(F&& action) const {
    AppendCallbackImpl(SmallFunction<void()>(std::forward<F>(action)));
    return *this;
  }

 private:
  void AppendCallbackImpl(SmallFunction<void()>&& action) const;
};

}  // namespace engine
