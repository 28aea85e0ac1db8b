#include "platform/spline/SplinePath.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

ENGINE_REGISTER(SplinePath);

namespace {

constexpr float kMinTangentLength = 1e-12f;
// Largest end slope that keeps a cubic Hermite interpolant on [0, 1] monotone.
constexpr float kMaxMonotoneSlope = 3.f;

// How fast the curve parameter grows with length at one end of an interval, relative to the
// interval's mean rate (1 on a uniformly fast curve).
float RelativeSlope(float intervalLength, float parameterSpan, float speed) {
  const float mean = speed * parameterSpan;
  return mean > 0.f ? std::min(intervalLength / mean, kMaxMonotoneSlope) : kMaxMonotoneSlope;
}

}  // namespace

void SplinePath::MarkChanged() {
  builtVersion_ = 0;
  dataChanged_ = true;
}

void SplinePath::SetPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  MarkChanged();
}

void SplinePath::SetClosed(bool closed) {
  closed_ = closed;
  MarkChanged();
}

void SplinePath::SetMode(SplineMode mode) {
  mode_ = mode;
  MarkChanged();
}

void SplinePath::SetSamplesPerSegment(int samples) {
  samplesPerSegment_ = samples;
  MarkChanged();
}

int SplinePath::segmentCount() const {
  EnsureBuilt();
  return static_cast<int>(segments_.size());
}

float SplinePath::length() const {
  EnsureBuilt();
  return totalLength_;
}

void SplinePath::EnsureBuilt() const {
  if (builtVersion_ != transform().changeVersion()) Rebuild();
}

void SplinePath::ReportBadData() const {
  const std::string where = "SplinePath on '" + name() + "'";
  if (points_.size() < 2)
    log::Warn(where + ": needs at least 2 points, has " + std::to_string(points_.size()) +
              "; it stays at its first point");
  if (samplesPerSegment_ < 1 || samplesPerSegment_ > kMaxSamplesPerSegment)
    log::Warn(where + ": samplesPerSegment " + std::to_string(samplesPerSegment_) +
              " is outside 1.." + std::to_string(kMaxSamplesPerSegment) + "; clamped");
}

// The table holds, for every sample interval, its arc length (Simpson's rule on the curve's world
// speed) and the parameter's rate of change at both ends. Within an interval the parameter is
// then a cubic Hermite function of length, so equal steps of length stay equal even where the
// curve's speed changes quickly (long segments next to short ones).
void SplinePath::Rebuild() const {
  if (dataChanged_) ReportBadData();
  dataChanged_ = false;
  // Storage is reused, so a path whose object moves every frame rebuilds without allocating.
  BuildSegments(points_, closed_, mode_, segments_);
  samples_ = std::clamp(samplesPerSegment_, 1, kMaxSamplesPerSegment);
  if (mode_ == SplineMode::Linear) samples_ = 1;  // straight segments: one interval is exact
  localToWorld_ = transform().localToWorldMatrix();
  const size_t intervals = segments_.size() * static_cast<size_t>(samples_);
  cumulative_.resize(segments_.empty() ? 0 : intervals + 1);
  worldSamples_.resize(segments_.empty() ? 0 : intervals + 1);
  slopes_.resize(intervals);
  totalLength_ = 0.f;
  builtVersion_ = transform().changeVersion();
  if (segments_.empty()) return;

  auto world = [this](const Vector3& local) {
    return Vector3(localToWorld_ * Vector4(local, 1.f));
  };
  auto speed = [this](const CubicSegment& s, float u) {
    return glm::length(Vector3(localToWorld_ * Vector4(s.Derivative(u), 0.f)));
  };
  const float h = 1.f / static_cast<float>(samples_);
  cumulative_[0] = 0.f;
  worldSamples_[0] = world(segments_[0].Position(0.f));
  for (size_t k = 0; k < intervals; ++k) {
    const CubicSegment& s = segments_[k / static_cast<size_t>(samples_)];
    const size_t j = k % static_cast<size_t>(samples_);
    const float u0 = static_cast<float>(j) * h;
    const float u1 = j + 1 == static_cast<size_t>(samples_) ? 1.f : u0 + h;
    const float v0 = speed(s, u0);
    const float v1 = speed(s, u1);
    const float ds = (u1 - u0) / 6.f * (v0 + 4.f * speed(s, 0.5f * (u0 + u1)) + v1);
    cumulative_[k + 1] = cumulative_[k] + ds;
    worldSamples_[k + 1] = world(s.Position(u1));
    slopes_[k] = {RelativeSlope(ds, u1 - u0, v0), RelativeSlope(ds, u1 - u0, v1)};
  }
  totalLength_ = cumulative_.back();
}

float SplinePath::ParameterInInterval(size_t k, float target) const {
  const float span = cumulative_[k + 1] - cumulative_[k];
  if (span <= 0.f) return 0.f;
  const float x = std::clamp((target - cumulative_[k]) / span, 0.f, 1.f);
  const float x2 = x * x;
  const float x3 = x2 * x;
  const float w =
      (x3 - 2.f * x2 + x) * slopes_[k].x + (3.f * x2 - 2.f * x3) + (x3 - x2) * slopes_[k].y;
  return std::clamp(w, 0.f, 1.f);
}

// One Newton step on "length from u0 to u = want", the length measured by Simpson's rule: sharp
// bends, where the curve's speed changes fastest inside an interval, still move uniformly.
float SplinePath::RefineParameter(const CubicSegment& s, float u0, float u1, float u,
                                  float want) const {
  auto speed = [this, &s](float at) {
    return glm::length(Vector3(localToWorld_ * Vector4(s.Derivative(at), 0.f)));
  };
  const float v = speed(u);
  if (v <= 0.f) return u;
  const float have = (u - u0) / 6.f * (speed(u0) + 4.f * speed(0.5f * (u0 + u)) + v);
  return std::clamp(u - (have - want) / v, u0, u1);
}

SplineSample SplinePath::Sample(double t) const {
  EnsureBuilt();
  SplineSample out;
  if (segments_.empty()) {
    const Vector3 local = points_.empty() ? Vector3(0.f) : points_.front();
    out.position = Vector3(localToWorld_ * Vector4(local, 1.f));
    out.tangent = transform().forward();
    return out;
  }
  if (closed_) t -= std::floor(t);
  t = std::clamp(t, 0.0, 1.0);

  // Length -> sample interval -> curve parameter, then the exact curve point at that parameter.
  const float target = static_cast<float>(t) * totalLength_;
  const size_t intervals = cumulative_.size() - 1;
  size_t k = static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), target) -
                                 cumulative_.begin());
  k = k == 0 ? 0 : std::min(k - 1, intervals - 1);
  const size_t seg = std::min(k / static_cast<size_t>(samples_), segments_.size() - 1);
  const CubicSegment& s = segments_[seg];
  const float h = 1.f / static_cast<float>(samples_);
  const float u0 = static_cast<float>(k - seg * static_cast<size_t>(samples_)) * h;
  const float u1 = std::min(u0 + h, 1.f);
  float u = u0 + (u1 - u0) * ParameterInInterval(k, target);
  u = RefineParameter(s, u0, u1, u, target - cumulative_[k]);
  out.position = Vector3(localToWorld_ * Vector4(s.Position(u), 1.f));
  Vector3 d = Vector3(localToWorld_ * Vector4(s.Derivative(u), 0.f));
  if (glm::dot(d, d) < kMinTangentLength) d = worldSamples_[k + 1] - worldSamples_[k];
  if (glm::dot(d, d) < kMinTangentLength) d = transform().forward();
  out.tangent = glm::normalize(d);
  return out;
}

double SplinePath::ClosestPoint(const Vector3& p) const {
  EnsureBuilt();
  if (Degenerate()) return 0.0;
  float best = -1.f;
  double bestT = 0.0;
  for (size_t k = 0; k + 1 < worldSamples_.size(); ++k) {
    const Vector3 a = worldSamples_[k];
    const Vector3 ab = worldSamples_[k + 1] - a;
    const float len2 = glm::dot(ab, ab);
    const float f = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector3 q = a + ab * f;
    const float dist2 = glm::dot(p - q, p - q);
    if (best < 0.f || dist2 < best) {
      best = dist2;
      bestT = (cumulative_[k] + f * (cumulative_[k + 1] - cumulative_[k])) / totalLength_;
    }
  }
  return bestT;
}

}  // namespace engine
