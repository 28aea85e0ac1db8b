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
  // fmod of a tiny negative value can round up to exactly 360; adding 0 turns -0 into 0.
  return w >= 360.f ? 0.f : w + 0.f;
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

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance == 0.f) return target;
  return current + delta / distance * maxDelta;
}

// The spring's exact response is approximated by a rational fit of exp(-x) that is stable for any
// frame length; the final check stops it from crossing the target within one step.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.f) return current;
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float changeLength = glm::length(change);
  if (changeLength > maxChange) change *= maxChange / changeLength;
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 result = goal + (change + temp) * decay;
  if (glm::dot(target - current, result - target) > 0.f) {
    result = target;
    velocity = Vector3(0);
  }
  return result;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  Vector3 v(velocity, 0, 0);
  const Vector3 r =
      SmoothDamp(Vector3(current, 0, 0), Vector3(target, 0, 0), v, smoothTime, deltaTime, maxSpeed);
  velocity = v.x;
  return r.x;
}

}  // namespace math
}  // namespace engine
