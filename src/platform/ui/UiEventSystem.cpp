#include "platform/ui/UiEventSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace engine {

// First in the input phase, so world press handling sees pointerOverUI.
ENGINE_SYSTEM(UiEventSystem);

namespace {

template <class H>
H* HandlerOn(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!c.IsAlive() || (b && !b->isActiveAndEnabled())) return nullptr;
  return dynamic_cast<H*>(&c);
}

template <class H>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components())
    if (HandlerOn<H>(*c)) return true;
  return false;
}

// The hit object, or its nearest ancestor, that has a handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every handler of kind H on the object; a throwing handler is logged and skipped.
template <class H, class F>
void Execute(Engine& engine, const Ref<GameObject>& target, const char* hook, F&& call) {
  // Indexes, not iterators: a handler may add components.
  for (size_t i = 0;; ++i) {
    GameObject* go = target.get();
    if (!go || i >= go->components().size()) return;
    Component& c = *go->components()[i];
    if (H* h = HandlerOn<H>(c)) engine.Guard(&c, hook, [&] { call(*h); });
  }
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {
  pointers_.reserve(11);
}

UiEventSystem::PointerState& UiEventSystem::StateFor(int pointerId) {
  for (PointerState& p : pointers_)
    if (p.data.pointerId == pointerId) return p;
  PointerState& p = pointers_.emplace_back();
  p.data.pointerId = pointerId;
  return p;
}

const PointerEventData* UiEventSystem::pointer(int pointerId) const {
  for (const PointerState& p : pointers_)
    if (p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

bool UiEventSystem::IsPointerOverUI(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d && d->pointerCurrentRaycast;
}

GameObject* UiEventSystem::RaycastObject(Vector2 position) {
  UiSystem* ui = engine_.Find<UiSystem>();
  Graphic* hit = ui ? ui->Raycast(position) : nullptr;
  return hit ? &hit->gameObject() : nullptr;
}

void UiEventSystem::OnInput() {
  for (PointerState& p : pointers_) p.releasedThisFrame = false;
  const Input& input = engine_.input();
  bool touching = input.touchCount() > 0;
  for (const PointerState& p : pointers_)
    if (p.down && p.data.pointerId != kMousePointerId) touching = true;
  if (touching)
    ProcessTouches();
  else
    ProcessPrimaryPointer();

  // Forget touches that have ended; the mouse keeps its state for hovering.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const PointerState& p) {
                                   return !p.down && !p.releasedThisFrame &&
                                          p.data.pointerId != kMousePointerId;
                                 }),
                  pointers_.end());

  bool overUI = false;
  for (const PointerState& p : pointers_)
    if (p.startedOverUI && (p.down || p.releasedThisFrame)) overUI = true;
  engine_.input().SetPointerOverUI(overUI);
}

void UiEventSystem::ProcessTouches() {
  for (PointerState& p : pointers_) p.seen = false;
  const Input& input = engine_.input();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch t = input.GetTouch(i);
    PointerState& p = StateFor(t.fingerId);
    p.seen = true;
    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A new finger is pressed where it started this frame, then moved to where it is now; a
    // touch that began and ended inside one frame arrives already ended and is pressed too.
    if (!p.down) Press(p, t.position - t.deltaPosition);
    if (t.position != p.data.position) Move(p, t.position);
    // A cancelled touch (the system took it) ends its press and drag without a click.
    if (t.phase == TouchPhase::Canceled) p.data.eligibleForClick = false;
    if (ending) Release(p, t.position);
  }
  // A finger that vanished from the list without an end is released where it was last seen.
  for (PointerState& p : pointers_)
    if (p.down && !p.seen && p.data.pointerId != kMousePointerId) Release(p, p.data.position);
}

void UiEventSystem::ProcessPrimaryPointer() {
  const Input& input = engine_.input();
  PointerState& p = StateFor(kMousePointerId);
  const Vector2 pos = input.pointerPosition();
  if (input.GetPointerDown() && !p.down) Press(p, pos);
  if (pos != p.data.position) Move(p, pos);
  if (input.GetPointerUp() && p.down) Release(p, pos);
}

void UiEventSystem::SetHovered(PointerState& p, GameObject* over) {
  GameObject* target = HandlerObject<IPointerEnterHandler>(over);
  if (p.hovered.get() == target) return;
  const Ref<GameObject> previous = p.hovered;
  p.hovered = target;
  Execute<IPointerExitHandler>(engine_, previous, "OnPointerExit",
                               [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  Execute<IPointerEnterHandler>(engine_, p.hovered, "OnPointerEnter",
                                [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void UiEventSystem::Press(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.position = d.pressPosition = position;
  d.delta = {0, 0};
  d.dragging = false;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  GameObject* hit = RaycastObject(position);
  d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
  p.down = true;
  p.startedOverUI = hit != nullptr;
  SetHovered(p, hit);

  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  d.pointerPress = press ? press : HandlerObject<IPointerClickHandler>(hit);
  d.pointerDrag = HandlerObject<IDragHandler>(hit);
  if (press)
    Execute<IPointerDownHandler>(engine_, d.pointerPress, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiEventSystem::Move(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  GameObject* over = RaycastObject(position);
  d.pointerCurrentRaycast = over;
  SetHovered(p, over);
  if (!p.down || !d.pointerDrag) return;
  if (!d.dragging) {
    const float moved = glm::length(position - d.pressPosition);
    if (d.useDragThreshold && moved < kDragThresholdPixels) return;
    d.dragging = true;
    Execute<IBeginDragHandler>(engine_, d.pointerDrag, "OnBeginDrag",
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A drag taken by another object than the pressed one ends that press without a click.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      Execute<IPointerUpHandler>(engine_, d.pointerPress, "OnPointerUp",
                                 [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
  }
  Execute<IDragHandler>(engine_, d.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiEventSystem::Release(PointerState& p, Vector2 position) {
  PointerEventData& d = p.data;
  if (position != d.position) Move(p, position);
  GameObject* over = RaycastObject(position);
  d.pointerCurrentRaycast = over;
  const Ref<GameObject> pressed = d.pointerPress;
  Execute<IPointerUpHandler>(engine_, pressed, "OnPointerUp",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = HandlerObject<IPointerClickHandler>(over);
  if (d.eligibleForClick && pressed && clickTarget == pressed.get()) {
    const float now = static_cast<float>(engine_.time().unscaledTime);
    d.clickCount =
        d.clickCount > 0 && now - d.clickTime <= kDoubleClickSeconds ? d.clickCount + 1 : 1;
    d.clickTime = now;
    Execute<IPointerClickHandler>(engine_, pressed, "OnPointerClick",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging)
    Execute<IEndDragHandler>(engine_, d.pointerDrag, "OnEndDrag",
                             [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  p.down = false;
  p.releasedThisFrame = true;
  // A lifted finger no longer hovers anything; the mouse still does.
  SetHovered(p, d.pointerId == kMousePointerId ? over : nullptr);
}

}  // namespace engine
