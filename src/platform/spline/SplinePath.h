// SplinePath: a path through control points (level data), sampled by arc length so that a
// position along it (0 at the first point, 1 at the end) moves at uniform speed.
//
// Control points are local to the path's object; every result is in world space, through the
// object's transform (moving, turning or scaling the object moves the path with it).
//
//   { "type": "SplinePath", "points": [[0,0,0], [4,0,0], [4,0,6]], "closed": false,
//     "mode": "CatmullRom", "samplesPerSegment": 24 }
#pragma once

#include "platform/data/Fields.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/spline/SplineCurve.h"

#include <cstdint>
#include <vector>

namespace engine {

ENGINE_ENUM(SplineMode, Linear, CatmullRom)

// A point on the path: world position and unit tangent (towards the path's end).
struct SplineSample {
  Vector3 position{0.f};
  Vector3 tangent{0.f, 0.f, 1.f};
};

class SplinePath : public Component {
 public:
  static constexpr int kDefaultSamplesPerSegment = 24;
  static constexpr int kMaxSamplesPerSegment = 1024;

  const std::vector<Vector3>& points() const { return points_; }
  void SetPoints(std::vector<Vector3> points);
  bool closed() const { return closed_; }
  void SetClosed(bool closed);
  SplineMode mode() const { return mode_; }
  void SetMode(SplineMode mode);
  int samplesPerSegment() const { return samplesPerSegment_; }
  // Arc-length samples per segment (1 .. kMaxSamplesPerSegment); more: closer to uniform speed.
  void SetSamplesPerSegment(int samples);

  int segmentCount() const;
  // Length in world units.
  float length() const;

  // Position at normalised length t (clamped to 0..1; a closed path wraps around).
  Vector3 Evaluate(double t) const { return Sample(t).position; }
  // Unit tangent at t, pointing towards the path's end.
  Vector3 EvaluateTangent(double t) const { return Sample(t).tangent; }
  SplineSample Sample(double t) const;
  // The normalised length of the path point nearest to a world position.
  double ClosestPoint(const Vector3& worldPosition) const;

  // Rebuilds the length table now (it is otherwise rebuilt on the next query after a change of
  // the points or of the object's world pose). Data that cannot make a path (fewer than two
  // points, a sample count out of range) is reported here, once per change.
  void Rebuild() const;

  template <class F>
  static void Describe(F& f) {
    f("points", &SplinePath::points_);
    f("closed", &SplinePath::closed_);
    f("mode", &SplinePath::mode_);
    f("samplesPerSegment", &SplinePath::samplesPerSegment_);
  }

 private:
  void EnsureBuilt() const;
  void MarkChanged();
  void ReportBadData() const;
  float ParameterInInterval(size_t k, float target) const;
  float RefineParameter(const CubicSegment& s, float u0, float u1, float u, float want) const;
  bool Degenerate() const { return segments_.empty() || totalLength_ <= 0.f; }

  std::vector<Vector3> points_;
  bool closed_ = false;
  SplineMode mode_ = SplineMode::CatmullRom;
  int samplesPerSegment_ = kDefaultSamplesPerSegment;

  // Built from the fields above and the world pose; `builtVersion_` 0 means "stale".
  mutable std::vector<CubicSegment> segments_;
  mutable std::vector<float> cumulative_;      // world arc length up to each sample
  mutable std::vector<Vector2> slopes_;        // per interval: d(parameter)/d(length) at its ends,
                                               // relative to the interval's mean (see Rebuild)
  mutable std::vector<Vector3> worldSamples_;  // world position of each sample
  mutable Matrix4 localToWorld_{1.f};
  mutable float totalLength_ = 0.f;
  mutable int samples_ = 1;  // samples per segment in use
  mutable uint64_t builtVersion_ = 0;
  mutable bool dataChanged_ = true;  // the fields changed since the last report
};

}  // namespace engine
