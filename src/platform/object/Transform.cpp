/*
 * Stores each object's pose relative to its parent and derives the world pose from it on demand.
 * Setters change the local values and mark the whole subtree dirty; a later read climbs to the
 * dirty ancestors, recomputes them first and caches the result. World-space setters convert into
 * the parent's space and then use the local setters. The hierarchy is held twice, as parent_ here
 * and as the owning children_ or roots_ list, and SetParent has to change both together.
 */
#include "platform/object/Transform.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Visits the whole subtree even if this transform is already dirty, because every descendant's
// changeVersion_ must grow with each change. Moving a parent with two leaf children raises
// worldChangeCount_ by 3.
void Transform::MarkWorldDirty() {
  ++changeVersion_;
  ++worldChangeCount_;
  worldDirty_ = true;
  for (const auto& child : gameObject().children_) child->transform().MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Read from the right: a point is scaled, then rotated, then moved.
  Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.f), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is combined separately from the matrix, so scale never distorts it.
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

// The inverse is not cached; each call computes it again.
Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
  // With a parent at (10,0,0), unrotated and unscaled, the world point (12,0,0) is stored as local
  // (2,0,0).
  if (parent_)
    SetLocalPosition(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.f)));
  else
    SetLocalPosition(p);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // removes the rounding error of the product.
  if (parent_)
    SetLocalRotation(glm::normalize(glm::inverse(parent_->rotation()) * q));
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies the local scales axis by axis up the chain and ignores rotations: (3,1,1) under
// (2,1,1) gives (6,1,1). Under a rotated, unevenly scaled parent this is only an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkWorldDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

// Undoes rotation only, so the vector keeps its length whatever the scale.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Translate(const Vector3& delta, Space space) {
  // The delta is in world units in both spaces; Self only turns it to the object's axes and
  // applies no scale.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion r = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(glm::normalize(localRotation_ * r));
  else
    SetRotation(glm::normalize(r * rotation()));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  SetRotation(math::LookRotation(target - position(), up));
}

int Transform::childCount() const {
  return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size()))
    throw std::out_of_range("child index " + std::to_string(index) + " of '" + name() + "'");
  return &children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->gameObject().children_ : gameObject().scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &gameObject()) return static_cast<int>(i);
  // Reached when the owning list does not hold the object; SetSiblingIndex then does nothing.
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->gameObject().children_ : gameObject().scene_->roots_;
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The list holds at least this object here, so the upper bound is never below 0.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto held = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index is the final place, counted after removal: moving A to 2 in A, B, C leaves B, C,
  // then appends A.
  list.insert(list.begin() + to, std::move(held));
}

void Transform::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->gameObject().children_ : gameObject().scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child. SetParent relies on that to
  // refuse parenting an object to itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Follows the first living child with a matching name at each level and does not go back to try a
// later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->gameObject().children_)
      if (child->IsAlive() && child->name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  if (newParent == parent_ || !go.IsAlive()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    log::Error("cannot parent '" + name() + "' under its own descendant '" + newParent->name() +
               "'");
    return;
  }
  // The world pose must be read before parent_ changes, as it is derived through the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  auto& from = parent_ ? parent_->gameObject().children_ : go.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == from.end()) return;
  // Ownership is taken out first; erasing the entry while it still owned the object would destroy
  // it.
  std::unique_ptr<GameObject> held = std::move(*it);
  from.erase(it);

  parent_ = newParent;
  if (newParent) {
    GameObject& parentObject = newParent->gameObject();
    if (parentObject.scene_ != go.scene_) {
      // The moved objects must point to the new parent's scene, since root lookups go through
      // scene_. Moving to the root keeps the current scene.
      Scene* scene = parentObject.scene_;
      go.VisitHierarchy([scene](GameObject& g) { g.scene_ = scene; });
    }
    parentObject.children_.push_back(std::move(held));
  } else {
    go.scene_->roots_.push_back(std::move(held));
  }

  if (worldPositionStays) {
    worldDirty_ = true;
    // Writes the fields directly instead of through the setters, so the subtree is marked once at
    // the end.
    if (parent_) {
      localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(worldPos, 1.f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vector3 ps = parent_->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3; an axis where the parent's scale
      // is 0 gets 0 instead of a division by zero.
      localScale_ =
          Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  worldDirty_ = false;
  MarkWorldDirty();
  // An object still under construction gets its new place but no lifecycle calls.
  if (go.constructing_) return;
  Lifecycle::NotifyParentChanged(go);
  Lifecycle::RefreshActive(go);
}

}  // namespace engine
