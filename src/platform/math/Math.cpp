#include "platform/math/Math.h"

#include <glm/gtc/matrix_access.hpp>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

float WrapAngle(float degrees) {
  float w = std::fmod(degrees, 360.f);
  if (w < 0.f) w += 360.f;
  // fmod of a tiny negative value can round up to exactly 360.
  return w >= 360.f ? 0.f : w;
}

float DeltaAngle(float a, float b) {
  float d = WrapAngle(b - a);
  return d > 180.f ? d - 360.f : d;
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; entries M[row][col] read from GLM's column-major matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto M = [&](int r, int c) { return m[c][r]; };
  const float sx = std::clamp(-M(1, 2), -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999995f) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {
    // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
    y = std::atan2(-M(2, 0), M(0, 0));
    z = 0.f;
  }
  return {WrapAngle(x * kRad2Deg), WrapAngle(y * kRad2Deg), WrapAngle(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return Identity();
  const Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace math
}  // namespace engine
