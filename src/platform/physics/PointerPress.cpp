/*
 * Casts a ray from the main camera through the pointer and calls OnPointerPress on the enabled
 * behaviours of the object it hits. Without a camera, a physics world or a hit, the press reaches
 * nothing.
 */
#include "platform/physics/PointerPress.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace engine {

GameObject* PointerPress::ObjectUnderPointer() {
  Camera* camera = Camera::main();
  Engine& engine = Engine::Current();
  if (!camera || !engine.Find<PhysicsWorld>()) return nullptr;
  const Ray ray = camera->ScreenPointToRay(engine.input().pointerPosition());
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit)) return nullptr;
  return hit.gameObject();
}

void PointerPress::OnInput() {
  const Input& input = engine_.input();
  if (!input.GetPointerDown() || input.pointerOverUI()) return;
  GameObject* target = ObjectUnderPointer();
  if (!target) return;
  // Only the behaviours on the object when the press lands; ones added by a handler wait.
  const auto& components = target->components();
  const size_t count = components.size();
  // Both limits matter. With three components, one added by a handler is not reached, and if a
  // handler removes one the loop ends at two.
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || !b->IsAlive() || !b->isActiveAndEnabled()) continue;
    engine_.Guard(b, "OnPointerPress", [b] { b->OnPointerPress(); });
  }
}

ENGINE_SYSTEM(PointerPress);

}  // namespace engine
