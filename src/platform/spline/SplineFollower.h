// SplineFollower: carries its object along a SplinePath at a follow speed (world units per second
// of game time), in either direction, within a clip range, and reports arriving at either end
// through events bound in level data.
//
//   { "type": "SplineFollower", "spline": {"ref": "path-3", "component": "SplinePath"},
//     "follow": false, "direction": "Forward", "followSpeed": 8, "startPosition": 0.25,
//     "clipFrom": 0.25, "clipTo": 1, "wrapMode": "Stop",
//     "onEndReached": { "calls": [ { "target": {"ref": "car-3", "component": "Car"},
//                                    "method": "DoneWithPath" } ] } }
//
// Positions are normalised path lengths (0 = first point, 1 = end), always held inside the clip
// range. The object is placed at the start position when it wakes (before its first frame is
// drawn); a path attached later is picked up at Start or on the first frame that follows it.
// Out-of-range data (a position outside 0..1, a clip range back to front) is logged with the
// object's name and brought into range when the follower wakes.
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/data/Fields.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/spline/SplinePath.h"

namespace engine {

enum class FollowDirection { Forward, Backward };
ENGINE_ENUM(FollowDirection, Forward, Backward)

// What happens at the ends of the clip range.
//   Stop: stands at the end (following stays on; the end event fires once per arrival).
//   Loop: jumps to the other end and goes on (the end event fires on every lap).
//   PingPong: turns round (the end event fires at every turn).
enum class FollowWrap { Stop, Loop, PingPong };
ENGINE_ENUM(FollowWrap, Stop, Loop, PingPong)

// How the object is turned.
//   PathForward: its forward is the path's tangent towards the path's end, whichever way it
//     travels (a vehicle reversing along its path keeps facing ahead).
//   TravelDirection: its forward is the tangent in the direction of travel.
//   None: only the position follows the path.
enum class FollowFacing { PathForward, TravelDirection, None };
ENGINE_ENUM(FollowFacing, PathForward, TravelDirection, None)

class SplineFollower : public Behaviour {
 public:
  Ref<SplinePath> spline;
  bool follow = true;  // off: the object stands still
  FollowDirection direction = FollowDirection::Forward;
  float followSpeed = 1.f;     // world units per second along the path, game time
  double startPosition = 0.0;  // where the object is placed before it first moves
  double clipFrom = 0.0;       // the follower moves only within [clipFrom, clipTo]
  double clipTo = 1.0;
  FollowWrap wrapMode = FollowWrap::Stop;
  FollowFacing facing = FollowFacing::PathForward;
  Vector3 upVector{0.f, 1.f, 0.f};  // world up kept when turning the object
  DataEvent onEndReached;           // arrived at clipTo moving forward
  DataEvent onBeginningReached;     // arrived at clipFrom moving backward

  // The current normalised position.
  double percent() const { return percent_; }
  // Places the object at `percent` (clamped into the clip range) now; the next arrival at an end
  // counts as new.
  void SetPercent(double percent);
  void Flip();
  void SetDirection(FollowDirection d) { direction = d; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SplineFollower, spline));
    f(ENGINE_FIELD(SplineFollower, follow));
    f(ENGINE_FIELD(SplineFollower, direction));
    f(ENGINE_FIELD(SplineFollower, followSpeed));
    f(ENGINE_FIELD(SplineFollower, startPosition));
    f(ENGINE_FIELD(SplineFollower, clipFrom));
    f(ENGINE_FIELD(SplineFollower, clipTo));
    f(ENGINE_FIELD(SplineFollower, wrapMode));
    f(ENGINE_FIELD(SplineFollower, facing));
    f(ENGINE_FIELD(SplineFollower, upVector));
    f(ENGINE_FIELD(SplineFollower, onEndReached));
    f(ENGINE_FIELD(SplineFollower, onBeginningReached));
    f.Method(ENGINE_METHOD(SplineFollower, Flip));
    f.Method("SetPercent", &SplineFollower::SetPercentFloat);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class Arrival { None, End, Beginning };
  void SetPercentFloat(float percent) { SetPercent(percent); }
  void Place();
  Arrival Advance(double step, double lo, double hi);
  void ApplyPose(SplinePath& path);
  double ClipLow() const;
  double ClipHigh() const;

  double percent_ = 0.0;
  bool placed_ = false;
  bool endReported_ = false;
  bool beginningReported_ = false;
};

}  // namespace engine
