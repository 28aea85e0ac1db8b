#include "gameplay/cars/VehicleController.h"

#include "core/events/EventRunner.h"
#include "core/utility/Delayer.h"
#include "core/utility/Haptics.h"
#include "gameplay/cars/CarTags.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/LevelController.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/physics/Collider.h"
#include "services/AudioManager.h"

#include <stdexcept>

ENGINE_REGISTER(VehicleController);

using Veltrane::Managers::AudioManager;
using Veltrane::Managers::Events::EventRunner;
using Veltrane::Utility::Haptics;

namespace {

template <class T>
T& SceneSingleton(const char* type) {
  if (T* found = T::Instance()) return *found;
  throw std::logic_error(std::string("VehicleController: no ") + type + " in the loaded scenes");
}

}  // namespace

engine::SplineFollower& VehicleController::Follower() const {
  return engine::Required(_follower, *this, "_follower");
}

bool VehicleController::standing() const {
  return !Follower().follow;
}

void VehicleController::Awake() {
  engine::SplineFollower& follower = Follower();
  startpos = follower.startPosition;
  follower.clipFrom = startpos;  // the car never travels behind where it started
  CloseLight();
}

void VehicleController::OnPointerPress() {
  IngameManager& moves = SceneSingleton<IngameManager>("IngameManager");
  if (moves.NumberOfMove <= 0) return;
  if (rollBackPending_) return;  // still recovering from a crash: the roll-back comes first
  AudioManager::Play(AudioID::Tap);
  // The tap goes on after LevelFail: the last move still drives, and may win the level as well.
  if (SceneSingleton<LevelController>("LevelController").IsAnyoneStops()) EventRunner::LevelFail();
  if (engine::Required(FrontBumper, *this, "FrontBumper").Check()) {
    Haptics::Play(Haptics::Impulse::Medium);
    MoveForward();
  } else if (engine::Required(RearBumper, *this, "RearBumper").Check()) {
    Haptics::Play(Haptics::Impulse::Medium);
    MoveBackward();
  } else {
    return;  // both ways blocked: no move spent
  }
  AudioManager::Play(AudioID::Throw);
  moves.DecreseMove();
}

void VehicleController::MoveForward() {
  Drive(engine::FollowDirection::Forward);
}

void VehicleController::MoveBackward() {
  Drive(engine::FollowDirection::Backward);
}

void VehicleController::Drive(engine::FollowDirection direction) {
  OpenLight();
  engine::SplineFollower& follower = Follower();
  follower.direction = direction;
  follower.follow = true;
  follower.followSpeed = kDriveSpeed;
}

void VehicleController::OpenLight() {
  for (size_t i = 0; i < Lights.size(); ++i)
    engine::RequiredAt(Lights, i, *this, "Lights").LightActivation(true);
  engine::Required(exhaustFX, *this, "exhaustFX").Play();
}

void VehicleController::CloseLight() {
  for (size_t i = 0; i < Lights.size(); ++i)
    engine::RequiredAt(Lights, i, *this, "Lights").LightActivation(false);
}

void VehicleController::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& hit = other.gameObject();
  if (!hit.CompareTag(cars_tags::kCar) && !hit.CompareTag(cars_tags::kWall)) return;
  if (standing()) return;
  StopMovement();
}

void VehicleController::StopMovement() {
  Follower().follow = false;
  CloseLight();
  Crash();
  if (Follower().direction != engine::FollowDirection::Forward) return;
  rollBackPending_ = true;
  Veltrane::Utility::Delayer::Delay(kRollBackDelay, this, [this] { RollBack(); });
}

void VehicleController::RollBack() {
  rollBackPending_ = false;
  MoveBackward();
}

// The effect shows only when the moving side's probe sees a car; a wall alone gives no effect.
void VehicleController::Crash() {
  const engine::FollowDirection direction = Follower().direction;
  if (direction == engine::FollowDirection::Forward &&
      !engine::Required(FrontBumper, *this, "FrontBumper").Check())
    engine::Required(FrontFX, *this, "FrontFX").Play();
  if (direction == engine::FollowDirection::Backward &&
      !engine::Required(RearBumper, *this, "RearBumper").Check())
    engine::Required(rearFX, *this, "rearFX").Play();
  Haptics::Play(Haptics::Impulse::Heavy);
  AudioManager::Play(AudioID::Crash);
}

void VehicleController::DoneWithPath() {
  SceneSingleton<LevelController>("LevelController").RemoveCar(this);
  gameObject().SetActive(false);
}

// Back at the start of its path the car parks again: it stands (and so counts for the last-move
// rule and ignores contacts) until the next tap.
void VehicleController::StartReturn() {
  Follower().follow = false;
  CloseLight();
}
