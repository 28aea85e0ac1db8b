// Base of everything that lives in a scene: an identity, a name and a liveness anchor for weak
// handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return instanceId_; }
  // False once the object is destroyed (at once for DestroyImmediate, at the end of the frame for
  // Destroy); a destroyed object must not be used, and every Ref to it reads as unset.
  bool IsAlive() const { return alive_; }
  // True between a Destroy call and the end of the frame that carries it out.
  bool IsDestroyPending() const { return destroyPending_; }

  const std::shared_ptr<detail::Anchor>& Anchor();

 protected:
  // Called by the engine when the object stops being alive.
  void MarkDead();

 private:
  friend class Engine;
  friend class Lifecycle;
  uint64_t instanceId_;
  bool alive_ = true;
  bool destroyPending_ = false;
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
