// Transform: an object's place in the hierarchy and in space (local pose, cached world pose).
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Component.h"

#include <string_view>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 lossyScale() const;

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 up() const { return rotation() * math::kUp; }
  Vector3 right() const { return rotation() * math::kRight; }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = math::kUp);

  // Hierarchy. Children are kept in order; the transform's object owns them.
  Transform* parent() const { return parent_; }
  // Re-parents (nullptr: to the scene root). With `worldPositionStays` the world pose is kept,
  // otherwise the local pose is kept. Parenting under an own descendant is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  // Finds a descendant by a '/'-separated path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;

  // Grows whenever the world pose changes; facilities compare it to skip unmoved objects.
  uint64_t changeVersion() const { return changeVersion_; }
  // Grows whenever any transform's world pose changes; facilities skip their scan when it holds.
  static uint64_t worldChangeCount() { return worldChangeCount_; }

 private:
  friend class GameObject;
  friend class ObjectFactory;
  void MarkWorldDirty();
  void UpdateWorld() const;

  Transform* parent_ = nullptr;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool worldDirty_ = true;
  uint64_t changeVersion_ = 1;
  static inline uint64_t worldChangeCount_ = 0;
};

}  // namespace engine
