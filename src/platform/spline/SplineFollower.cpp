/*
 * Moves an object along a path by keeping one normalised position and turning it into a pose.
 * Waking repairs the level data and places the object. Each update then converts speed into a
 * share of the path's length, lets Advance settle the new position, direction and arrival, applies
 * the pose, and only then fires the matching event. The two reported flags carry over between
 * frames so that standing at an end is announced once.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

ENGINE_REGISTER(SplineFollower);

namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Brings a 0..1 field into range, saying which and where when it was not.
void CheckUnit(double& value, const char* field, const std::string& where) {
  // NaN fails both comparisons, so it falls through to the repair; std::clamp would hand it back
  // unchanged, hence the separate case below.
  if (value >= 0.0 && value <= 1.0) return;
  const double fixed = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  log::Warn(where + ": " + field + " " + Number(value) + " is outside 0..1; using " +
            Number(fixed));
  value = fixed;
}

}  // namespace

void SplineFollower::Awake() {
  const std::string where = "SplineFollower on '" + name() + "'";
  CheckUnit(startPosition, "startPosition", where);
  CheckUnit(clipFrom, "clipFrom", where);
  CheckUnit(clipTo, "clipTo", where);
  if (clipFrom > clipTo) {
    log::Warn(where + ": clipFrom " + Number(clipFrom) + " lies after clipTo " + Number(clipTo) +
              "; swapped");
    std::swap(clipFrom, clipTo);
  }
  Place();
}

// A path attached after waking is picked up here, before the first move.
void SplineFollower::Start() {
  Place();
}

// The clip fields are public and can change after Awake, so they are ordered and clamped again on
// each use; std::clamp needs low <= high.
double SplineFollower::ClipLow() const {
  return std::clamp(std::min(clipFrom, clipTo), 0.0, 1.0);
}
double SplineFollower::ClipHigh() const {
  return std::clamp(std::max(clipFrom, clipTo), 0.0, 1.0);
}

void SplineFollower::Place() {
  SplinePath* path = spline.get();
  if (!path) return;
  if (!placed_)
    SetPercent(startPosition);
  else
    ApplyPose(*path);
}

void SplineFollower::SetPercent(double p) {
  percent_ = std::clamp(std::isnan(p) ? 0.0 : p, ClipLow(), ClipHigh());
  endReported_ = false;
  beginningReported_ = false;
  placed_ = true;  // a position set before the path is attached is kept, not replaced on start
  if (SplinePath* path = spline.get()) ApplyPose(*path);
}

void SplineFollower::Flip() {
  direction =
      direction == FollowDirection::Forward ? FollowDirection::Backward : FollowDirection::Forward;
}

void SplineFollower::Update() {
  if (!follow) return;
  SplinePath* path = spline.get();
  if (!path) return;
  if (!placed_) SetPercent(startPosition);
  const float length = path->length();
  // At speed 8 on a path 40 long, a 0.5 s frame gives 8 * 0.5 / 40 = 0.1. A path without length
  // gives 0 instead of a division by zero.
  const double step = length > 0.f ? followSpeed * Time::deltaTime() / length : 0.0;
  const Arrival arrival = Advance(step, ClipLow(), ClipHigh());
  ApplyPose(*path);
  // The handlers may stop, turn or deactivate this follower; nothing is touched after them.
  if (arrival == Arrival::End)
    onEndReached.Invoke();
  else if (arrival == Arrival::Beginning)
    onBeginningReached.Invoke();
}

SplineFollower::Arrival SplineFollower::Advance(double step, double lo, double hi) {
  const bool forward = direction == FollowDirection::Forward;
  double p = forward ? percent_ + step : percent_ - step;
  Arrival arrival = Arrival::None;
  if (forward && p >= hi) {
    arrival = Arrival::End;
    if (wrapMode == FollowWrap::Loop) {
      // With clip 0.25..1, a move from 0.95 by 0.1 reaches 1.05 and lands at 0.25 + 0.05 = 0.30.
      // fmod absorbs steps of several laps; an empty range would make it NaN.
      p = hi > lo ? lo + std::fmod(p - hi, hi - lo) : lo;
    } else if (wrapMode == FollowWrap::PingPong) {
      // The overshoot is reflected: 1.05 becomes 0.95. The max matters when it exceeds the whole
      // range.
      p = std::max(lo, hi - (p - hi));
      direction = FollowDirection::Backward;
    } else {
      p = hi;
      // Under Stop this branch runs every frame spent at the end, so repeats are silenced.
      if (endReported_) arrival = Arrival::None;
      endReported_ = true;
    }
  } else if (!forward && p <= lo) {
    arrival = Arrival::Beginning;
    if (wrapMode == FollowWrap::Loop) {
      p = hi > lo ? hi - std::fmod(lo - p, hi - lo) : hi;
    } else if (wrapMode == FollowWrap::PingPong) {
      p = std::min(hi, lo + (lo - p));
      direction = FollowDirection::Forward;
    } else {
      p = lo;
      if (beginningReported_) arrival = Arrival::None;
      beginningReported_ = true;
    }
  }
  p = std::clamp(p, lo, hi);
  // Leaving an end makes the next arrival there a new one.
  if (p < hi) endReported_ = false;
  if (p > lo) beginningReported_ = false;
  percent_ = p;
  return arrival;
}

void SplineFollower::ApplyPose(SplinePath& path) {
  const SplineSample s = path.Sample(percent_);
  Transform& t = transform();
  if (facing == FollowFacing::None) {
    t.SetPosition(s.position);
    return;
  }
  // Advance has already run, so a PingPong turn shows in the same frame.
  const bool reversed =
      facing == FollowFacing::TravelDirection && direction == FollowDirection::Backward;
  t.SetPositionAndRotation(s.position,
                           math::LookRotation(reversed ? -s.tangent : s.tangent, upVector));
}

}  // namespace engine
