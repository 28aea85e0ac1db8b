#include "platform/tween/TweenSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenApply.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

using detail::kNoTween;
using detail::TweenId;
using detail::TweenProperty;
using detail::TweenRecord;
using detail::TweenState;

namespace {

// Frame times are floats summed in doubles; a run that is this close to its end has ended, so a
// 0.5 s tween stepped at 1/60 s ends on frame 30, not 31.
constexpr double kEndEpsilon = 1e-6;
constexpr size_t kReserve = 1024;

TweenSystem* current = nullptr;
uint32_t nextSerial = 1;  // shared by every engine, so a stale handle never matches a new tween

uint32_t NewSerial() {
  if (nextSerial == 0) nextSerial = 1;
  return nextSerial++;
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), previous_(current) {
  active_.reserve(kReserve);
  free_.reserve(kReserve);
  current = this;
}

TweenSystem::~TweenSystem() {
  if (current == this) current = previous_;
}

TweenSystem* TweenSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  if (current && &current->engine_ == engine) return current;
  return engine->GetSystem<TweenSystem>();
}

TweenSystem& TweenSystem::Require() {
  TweenSystem* s = Current();
  if (!s) throw std::logic_error("tweens need a running engine with its tween system");
  return *s;
}

void TweenSystem::Grow() {
  const uint32_t base = static_cast<uint32_t>(capacity());
  chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
  for (uint32_t i = kChunk; i > 0; --i) free_.push_back(base + i - 1);
}

uint32_t TweenSystem::Create(TweenProperty property, float duration) {
  if (!(duration >= 0.f) || !std::isfinite(duration))
    throw std::invalid_argument("tween duration must be a finite number of seconds >= 0, got " +
                                std::to_string(duration));
  if (free_.empty()) Grow();
  const uint32_t index = free_.back();
  free_.pop_back();
  TweenRecord& r = At(index);
  r.serial = NewSerial();
  r.state = TweenState::Active;
  r.property = property;
  r.duration = duration;
  r.ease = StandardCurve(tween::DefaultEase());
  active_.push_back(index);
  return index;
}

TweenRecord* TweenSystem::Find(TweenId id) {
  if (id.serial == 0 || id.index >= capacity()) return nullptr;
  TweenRecord& r = At(id.index);
  return r.serial == id.serial && r.state != TweenState::Free ? &r : nullptr;
}

void TweenSystem::Bind(detail::TweenBinding& b, Object* object) {
  b = {};
  if (!object) return;
  b.anchor = object->Anchor();
  b.object = object;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    b.gameObject = go;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    b.gameObject = &c->gameObject();
    b.component = c;
  }
}

bool TweenSystem::IsLive(uint32_t index) {
  for (uint32_t i = index; i != kNoTween; i = At(i).parent)
    if (At(i).state != TweenState::Active) return false;
  return true;
}

// ---- the frame pass ----

void TweenSystem::OnAfterUpdate() {
  const float scaled = engine_.time().deltaTime;
  const float unscaled = engine_.time().unscaledDeltaTime;
  // Tweens started by callbacks during the pass are appended and first advance next frame.
  const size_t count = active_.size();
  // The list is compacted only when a record in it has ended or joined a sequence; records that
  // end outside the pass are found here on the next frame.
  bool compact = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (r.state != TweenState::Active || r.parent != kNoTween) {
      compact = true;
      continue;
    }
    if (r.paused) continue;
    const float step = r.unscaled ? unscaled : scaled;
    if (step <= 0.f && r.started) continue;  // frozen: nothing changes
    r.elapsed += step;
    if (Goto(index, r.elapsed)) {
      if (r.state == TweenState::Active) r.state = TweenState::Dead;
      compact = true;
    }
  }
  if (compact) Compact();
}

// Runs one of the record's steps; when it throws, logs it against the record's component (looked
// up only then, so the pass never reads the bindings of unbound tweens) and goes on.
template <class F>
void TweenSystem::Call(uint32_t index, const char* hook, F&& step) {
  try {
    step();
  } catch (...) {
    engine_.ReportFailure(At(index).GuardComponent(), hook);
  }
}

// Puts a record at `time` seconds after its start (delay included), runs its update callback and,
// on reaching its end, its completion. Returns true once it has reached its end (or stopped).
bool TweenSystem::Goto(uint32_t index, double time) {
  TweenRecord& r = At(index);
  if (r.state != TweenState::Active) return true;
  if (r.bound && ((r.own.IsBound() && !r.own.anchor->object) ||
                  (r.link.IsBound() && !r.link.anchor->object))) {
    r.state = TweenState::Dead;  // its object is gone: stop without a word
    return true;
  }
  if (time < r.delay) {
    if (!r.started) return false;
    time = r.delay;
  }
  const uint32_t serial = r.serial;
  if (!r.started) {
    r.started = true;
    r.invDuration = r.duration > 0.f ? 1.0 / r.duration : 0.0;  // fixed from here on
    Call(index, "tween start", [&] { detail::CaptureStart(r); });
    if (!Alive(index, serial)) return true;
  }

  const double local = time - r.delay;
  const double length = r.duration;
  bool end = r.loops >= 0 && local >= length * r.loops - kEndEpsilon;
  int loop = 0;
  double fraction = 1.0;  // of the current loop; one division per frame
  if (end) {
    loop = std::max(r.loops - 1, 0);
  } else if (length <= 0) {
    end = true;  // endless loops of nothing
  } else if (const double into = local - r.loop * length; into >= 0 && into < length) {
    loop = r.loop;  // still in the loop it was in last frame: no division, no floor
    fraction = into * r.invDuration;
  } else {
    const double loops = local * r.invDuration;
    loop = static_cast<int>(std::floor(loops));
    fraction = loops - loop;
  }
  if (loop != r.loop) {
    r.loop = loop;
    if (r.property == TweenProperty::Sequence) ResetChildren(index);
  }
  if (r.loopType == LoopType::Yoyo && (loop & 1)) fraction = 1.0 - fraction;

  const float p = static_cast<float>(std::min(fraction, 1.0));
  switch (r.property) {
    case TweenProperty::Value:
      Call(index, "tween update", [&] { detail::ApplyValue(r, p); });
      break;
    case TweenProperty::Sequence:
      GotoChildren(index, fraction * length);
      break;
    default:
      Call(index, "tween update", [&] { detail::ApplyProgress(r, p); });
      break;
  }
  if (!Alive(index, serial)) return true;
  if (r.hasOnUpdate) {
    Call(index, "OnUpdate", [&] { r.onUpdate(); });
    if (!Alive(index, serial)) return true;
  }
  if (end && !r.completed) {
    r.completed = true;
    if (r.hasOnComplete) Call(index, "OnComplete", [&] { r.onComplete(); });
  }
  return end;
}

void TweenSystem::GotoChildren(uint32_t sequence, double position) {
  const uint32_t serial = At(sequence).serial;
  // Children not reached yet go back to their start first, so the running ones have the last word.
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    if (child.state != TweenState::Active || child.property == TweenProperty::Callback) continue;
    if (position < child.startInParent && child.started) {
      Goto(c, 0);
      if (!Alive(sequence, serial)) return;
    }
  }
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    if (child.state != TweenState::Active) continue;
    const double t = position - child.startInParent;
    if (t < -kEndEpsilon) continue;
    if (child.property == TweenProperty::Callback) {
      if (child.completed) continue;
      child.completed = true;
      Component* guard = child.link.component;
      if (child.onComplete) engine_.Guard(guard, "sequence callback", [&] { child.onComplete(); });
    } else {
      if (child.completed && t >= child.Span()) continue;  // already resting at its end
      Goto(c, std::max(t, 0.0));
    }
    if (!Alive(sequence, serial)) return;
  }
}

void TweenSystem::ResetChildren(uint32_t sequence) {
  for (uint32_t c = At(sequence).firstChild; c != kNoTween; c = At(c).nextSibling) {
    TweenRecord& child = At(c);
    child.completed = false;
    child.loop = 0;
    if (child.property == TweenProperty::Sequence) ResetChildren(c);
  }
}

// ---- stopping ----

void TweenSystem::Kill(uint32_t index, bool complete) {
  TweenRecord& r = At(index);
  if (r.state != TweenState::Active) return;
  if (complete) {
    if (r.loops < 0) r.loops = r.loop + 1;  // endless: finish the loop it is in
    r.elapsed = r.Span();
    Goto(index, r.Span());
  }
  r.state = TweenState::Dead;
}

int TweenSystem::KillBoundTo(Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (r.state != TweenState::Active || r.parent != kNoTween) continue;
    if (r.own.Matches(target) || r.link.Matches(target)) {
      Kill(index, complete);
      ++killed;
      continue;
    }
    // Tweens of the object inside a sequence of something else stop on their own.
    for (uint32_t c = r.firstChild; c != kNoTween; c = At(c).nextSibling) {
      TweenRecord& child = At(c);
      if (child.state == TweenState::Active &&
          (child.own.Matches(target) || child.link.Matches(target))) {
        if (complete) Goto(c, child.Span());
        child.state = TweenState::Dead;
        ++killed;
      }
    }
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    if (At(index).state != TweenState::Active || At(index).parent != kNoTween) continue;
    Kill(index, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (uint32_t index : active_) {
    const TweenRecord& r = chunks_[index / kChunk][index % kChunk];
    if (r.state == TweenState::Active && r.parent == kNoTween) ++n;
  }
  return n;
}

// ---- memory ----

void TweenSystem::Free(uint32_t index) {
  TweenRecord& r = At(index);
  for (uint32_t c = r.firstChild; c != kNoTween;) {
    const uint32_t next = At(c).nextSibling;
    Free(c);
    c = next;
  }
  r = TweenRecord{};
  free_.push_back(index);
}

void TweenSystem::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (r.parent != kNoTween) continue;  // now driven by its sequence
    if (r.state != TweenState::Active) {
      Free(index);
      continue;
    }
    active_[kept++] = index;
  }
  active_.resize(kept);
}

ENGINE_SYSTEM(TweenSystem, 30);

}  // namespace engine
