#include "platform/tween/TweenSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"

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

constexpr size_t kReserve = 1024;

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), records_(kReserve) {
  active_.reserve(kReserve);
  lane_.Reserve(kReserve);
}

void TweenSystem::Touch(uint32_t index) {
  ++edits_;
  TweenRecord& r = At(index);
  if (r.laneSlot >= 0) lane_.TakeOff(static_cast<size_t>(r.laneSlot), r);
}

double TweenSystem::ElapsedOf(uint32_t index) {
  const TweenRecord& r = At(index);
  return r.laneSlot >= 0 ? lane_.slots[static_cast<size_t>(r.laneSlot)].elapsed : r.elapsed;
}

uint32_t TweenSystem::Create(TweenProperty property, float duration) {
  if (!(duration >= 0.f) || !std::isfinite(duration))
    throw std::invalid_argument("tween duration must be a finite number of seconds >= 0, got " +
                                std::to_string(duration));
  const uint32_t index = records_.Acquire();
  TweenRecord& r = At(index);
  r.state = TweenState::Active;
  r.property = property;
  r.duration = duration;
  r.ease = StandardCurve(tween::DefaultEase());
  active_.push_back(index);
  lane_.Append();
  ++edits_;
  return index;
}

TweenRecord* TweenSystem::Find(TweenId id) {
  TweenRecord* r = records_.Find(id.index, id.serial);
  return r && r->state != TweenState::Free ? r : nullptr;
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

// ---- stopping ----

void TweenSystem::Kill(uint32_t index, bool complete) {
  Touch(index);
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
  ++edits_;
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
  ++edits_;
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
    const TweenRecord& r = records_[index];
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
  records_.Release(index);
}

void TweenSystem::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    TweenRecord& r = At(index);
    // Freed already: a tween that joined a sequence and was freed with it earlier in this loop
    // (the sequence ended before the list dropped the member's own entry). Freeing it again would
    // put its index on the free list twice, and two later tweens would share one record.
    if (r.state == TweenState::Free) continue;
    if (r.parent != kNoTween) continue;  // now driven by its sequence
    if (r.state != TweenState::Active) {
      Free(index);
      continue;
    }
    // Records on the lane are active and top-level, so their slots move along with them.
    if (kept != i) lane_.MoveSlot(i, kept);
    if (r.laneSlot >= 0) r.laneSlot = static_cast<int32_t>(kept);
    active_[kept++] = index;
  }
  active_.resize(kept);
  lane_.Resize(kept);
}

ENGINE_SYSTEM(TweenSystem);

}  // namespace engine
