// Physics queries for game code: ray casts, box overlaps, gravity and the trigger setting.
// Colliders are brought up to date with their transforms before every query.
#pragma once

#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.f;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest hit along the ray within maxDistance on the mask's layers. A ray that starts inside a
  // collider does not hit that collider. `direction` need not be unit length (zero: no hit).
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first, into `hits` (cleared first); returns the count.
  static int RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the box (centre, half extents, rotation), in no set order.
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = Quaternion(1, 0, 0, 0),
      uint32_t layerMask = LayerMask::kEverything,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into `out` (cleared first), for callers that reuse a buffer; returns the count.
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents,
                        const Quaternion& orientation, std::vector<Collider*>& out,
                        uint32_t layerMask = LayerMask::kEverything,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Whether queries see triggers when they ask for UseGlobal. On by default: the game's probes
  // and taps find objects through their trigger colliders too.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // Layer collision matrix for bodies and triggers (queries use their masks instead).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
