// TweenRecord: one pooled tween, sequence or sequence callback, as the tween system keeps it.
#pragma once

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SmallFunction.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSetter.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Component;
class GameObject;
class Transform;
namespace detail {
struct Anchor;
}

namespace detail {

inline constexpr uint32_t kNoTween = 0xffffffffu;

// What a record drives.
enum class TweenProperty : uint8_t {
  Value,  // getter/setter (or a fixed start value and a setter)
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  Rotation,  // world Euler angles
  LocalRotation,
  LocalScale,
  PunchPosition,  // local position
  PunchScale,     // local scale
  Jump,           // world position
  Sequence,
  Callback,  // a sequence's AppendCallback: fires once when reached
};

enum class TweenState : uint8_t { Free, Active, Dead };

struct TweenBinding {
  std::shared_ptr<Anchor> anchor;
  Object* object = nullptr;
  Object* gameObject = nullptr;    // the object's game object, for kill-by-object
  Component* component = nullptr;  // named in the log when a callback throws

  bool IsBound() const { return anchor != nullptr; }
  bool Matches(const Object* o) const { return anchor && (object == o || gameObject == o); }
};

// Aligned to a cache line and laid out by use: the frame pass reads the first line of every running
// record, a value tween's setter fills the second, easing, end points and the transform open the
// third; bindings and the rest are read when a record starts, is bound, or sits in a sequence.
struct alignas(64) TweenRecord {
  uint32_t serial = 0;
  uint32_t parent = kNoTween;  // the sequence it sits in
  TweenState state = TweenState::Free;
  TweenProperty property = TweenProperty::Value;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool started = false;      // start values read (its delay is over)
  bool completed = false;    // completion reached (and its callback run) in the current parent loop
  bool hasOnUpdate = false;  // onUpdate is set (spares the pass a look at it)
  bool hasOnComplete = false;  // onComplete is set
  bool bound = false;          // own or link is set: the pass checks that those objects live
  bool snapping = false;
  bool fixedStart = false;  // `from` was given, the getter is not read
  uint8_t axis = 0;         // PositionAxis / LocalPositionAxis: 0 x, 1 y, 2 z
  float delay = 0.f;
  float duration = 0.f;      // one loop (a sequence: its timeline's length)
  int loops = 1;             // -1: for ever
  int loop = 0;              // current loop index
  double elapsed = 0.0;      // top-level records: seconds since start, delay included
  double invDuration = 0.0;  // 1 / duration, set when it starts
  // When exactly one of `own` and `link` is set, its anchor, so the pass checks that object's life
  // with one load from this line (and can prefetch it); otherwise null.
  const Anchor* watch = nullptr;

  TweenSetter setter;

  EaseCurve ease;
  Vector4 from{0.f};
  Vector4 to{0.f};
  Transform* transform = nullptr;

  // Bindings: when either bound object is gone the record stops silently. `own` is the object a
  // transform tween moves; `link` is the one named by SetTarget.
  TweenBinding own;
  TweenBinding link;

  SmallFunction<void()> onUpdate;
  SmallFunction<void()> onComplete;

  Vector3 strength{0.f};  // punch strength
  float jumpPower = 0.f;
  int vibrato = 0;  // punch oscillations, or number of jumps
  float elasticity = 1.f;

  // Sequence timeline.
  uint32_t firstChild = kNoTween, lastChild = kNoTween, nextSibling = kNoTween;
  double startInParent = 0.0;
  double lastAppendStart = 0.0;  // where Join places tweens

  SmallFunction<Vector4()> getter;

  // The frame pass's lane slot holding this record's hot state (and its elapsed time), or -1.
  int32_t laneSlot = -1;

  // Call after changing `own` or `link`.
  void RefreshBound() {
    bound = own.IsBound() || link.IsBound();
    watch = own.IsBound() == link.IsBound() ? nullptr
            : own.IsBound()                 ? own.anchor.get()
                                            : link.anchor.get();
  }
  // The component named in the log when one of its callbacks throws.
  Component* GuardComponent() const { return link.component ? link.component : own.component; }

  // Seconds from the start (delay included) to the end of the last loop; infinite loops: 0.
  double Span() const { return delay + static_cast<double>(duration) * (loops < 0 ? 0 : loops); }
};

}  // namespace detail
}  // namespace engine
