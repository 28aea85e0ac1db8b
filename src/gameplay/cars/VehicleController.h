// VehicleController: a parked car on its own path. A tap drives it forward when the way ahead is
// clear, else backward when the way behind is; each accepted tap spends a move. Contact with a
// car or a wall stops it with a crash, and a forward crash rolls it back after a short pause.
// Reaching the path's end takes it off the level.
//
// During the pause between a forward crash and its roll-back the car is still recovering: a tap
// on it is ignored and spends no move, and the roll-back runs as usual. Taken as a tap, it would
// either reverse the car early (and the roll-back then sent it backward once more at its start,
// leaving it on the move there until another tap) or, against a wall, which the probes do not see,
// drive it forward through the wall it is touching, since a contact already made is not made again.
#pragma once

#include "gameplay/cars/BumperCheck.h"
#include "gameplay/cars/LightController.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/SplineFollower.h"

#include <vector>

class VehicleController : public engine::Behaviour {
 public:
  static constexpr float kDriveSpeed = 8.f;      // path units per second, either way
  static constexpr float kRollBackDelay = 0.2f;  // game seconds after a forward crash

  engine::Ref<engine::SplineFollower> _follower;
  engine::Ref<engine::ParticleSystem> rearFX;   // crash while driving backward
  engine::Ref<engine::ParticleSystem> FrontFX;  // crash while driving forward
  engine::Ref<BumperCheck> FrontBumper;
  engine::Ref<BumperCheck> RearBumper;
  std::vector<engine::Ref<LightController>> Lights;
  engine::Ref<engine::ParticleSystem> exhaustFX;  // each time the car starts to drive
  double startpos = 0.0;                          // set when the car first becomes active

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(VehicleController, _follower));
    f(ENGINE_FIELD(VehicleController, rearFX));
    f(ENGINE_FIELD(VehicleController, FrontFX));
    f(ENGINE_FIELD(VehicleController, FrontBumper));
    f(ENGINE_FIELD(VehicleController, RearBumper));
    f(ENGINE_FIELD(VehicleController, Lights));
    f(ENGINE_FIELD(VehicleController, exhaustFX));
    f(ENGINE_FIELD(VehicleController, startpos));
    f.Method(ENGINE_METHOD(VehicleController, DoneWithPath));
    f.Method(ENGINE_METHOD(VehicleController, StartReturn));
  }

  // Remembers the start position and closes the path behind it; lights off.
  void Awake() override;
  // The tap.
  void OnPointerPress() override;
  // A car or a wall entering the car's trigger while it drives stops it.
  void OnTriggerEnter(engine::Collider& other) override;

  // Bound in level data to the follower's end of path: the car has escaped.
  void DoneWithPath();
  // Bound in level data to the follower's arrival back at the start of its clip range.
  void StartReturn();

  // Standing: the follower's follow flag is off.
  bool standing() const;
  // Between a forward crash and its roll-back: standing, but a tap is ignored.
  bool recovering() const { return rollBackPending_; }

 private:
  engine::SplineFollower& Follower() const;
  void MoveForward();
  void MoveBackward();
  void Drive(engine::FollowDirection direction);
  void OpenLight();
  void CloseLight();
  void StopMovement();
  void Crash();
  void RollBack();

  bool rollBackPending_ = false;  // between a forward crash and its roll-back
};
