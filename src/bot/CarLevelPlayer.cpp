/*
 * Turns a solved car level into taps and checks the live cars against the model frame by frame.
 * Begin pairs live and model cars under one index and stores the solver's order; play needs it to
 * have returned an empty string. AfterFrame then has Watch move each car through its states and
 * taps at most one: the first in the order still parked, once Ready allows it. Mismatches seen
 * during play go to Fault and do not stop the tapping.
 */
#include "bot/CarLevelPlayer.h"

#include "bot/Finger.h"
#include "bot/PressPoint.h"
#include "cars/CarLevelReader.h"
#include "cars/CarSolver.h"
#include "cars/FlatGeometry.h"
#include "gameplay/cars/IngameManager.h"
#include "gameplay/cars/LevelController.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/object/GameObject.h"

#include <cmath>

namespace veltrane::bot {
namespace {

// Distance left to drive: the path's pieces added up in the ground plane, less the stretch before
// the car's start. Pieces of 3 and 4 with a start distance of 1 give 6.
float PathLength(const cartools::ModelCar& car) {
  float length = 0;
  for (size_t i = 1; i < car.path.size(); ++i)
    length += std::hypot(car.path[i].x - car.path[i - 1].x, car.path[i].z - car.path[i - 1].z);
  return length - car.startDistance;
}

int MovesLeft() {
  IngameManager* moves = IngameManager::Instance();
  return moves ? moves->NumberOfMove : 0;
}

}  // namespace

bool CarLevelPlayer::Plays(const LevelInPlay& level) {
  return level.root && level.root->GetComponentInChildren<LevelController>(true);
}

std::string CarLevelPlayer::Begin(const LevelInPlay& level) {
  engine_ = &level.engine;
  LevelController* controller = LevelController::Instance();
  if (!controller) return "the level has no LevelController";
  if (level.asset.empty()) return "a car level must be a level template";
  try {
    model_ = cartools::ReadCarDocument(*level.Document(), level.asset);
  } catch (const cartools::CarLevelError& e) {
    return e.what();
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  // Count and then names must agree, because one index serves controller->cars, model_.cars and
  // cars_ from here on.
  if (controller->cars.size() != model_.cars.size())
    return "the game lists " + std::to_string(controller->cars.size()) + " cars, the file " +
           std::to_string(model_.cars.size());
  cars_.assign(model_.cars.size(), Car{});
  for (size_t i = 0; i < cars_.size(); ++i) {
    VehicleController* live = controller->cars[i].get();
    if (!live || live->name() != model_.cars[i].name)
      return "car " + std::to_string(i + 1) + " of the level controller is not '" +
             model_.cars[i].name + "'";
    const cartools::ModelCar& car = model_.cars[i];
    cars_[i].live = live;
    cars_[i].driveSeconds = PathLength(car) / VehicleController::kDriveSpeed;
    cars_[i].straight = car.path.size() == 2;
    cars_[i].sweep = cartools::SweptAlong(car.parked, car.parked.centre, car.path.back());
    // Only the car about to be tapped gets the margin: 0.05 on each half size makes its box 0.1
    // wider in all.
    cars_[i].sweep.halfAcross += kClearance;
    cars_[i].sweep.halfAlong += kClearance;
  }
  rules_ = std::make_unique<cartools::TapRules>(model_);
  const cartools::Solution solution = cartools::Solve(*rules_, model_.MoveBudget());
  if (!solution.solved) return "the solver cannot clear it within its move budget";
  order_ = solution.taps;
  const int solverPar = static_cast<int>(order_.size());
  // A stored par of 0 or less falls back to one tap per car. A par that differs from the solver's
  // is reported, but the level is still played.
  par_ = controller->par > 0 ? controller->par : static_cast<int>(cars_.size());
  if (par_ != solverPar)
    Fault("the level's par is " + std::to_string(par_) + ", the solver's " +
          std::to_string(solverPar));
  return {};
}

std::string CarLevelPlayer::Name(size_t car) const {
  return model_.cars[car].name;
}

// A car goes when every car in its way, or in sight of its front probe, is on its way out (or
// gone), and no car still driving can come near it: the blockers then have left its way for good.
bool CarLevelPlayer::Ready(size_t car) const {
  const cartools::CarSet blockers = rules_->Blockers(static_cast<int>(car));
  for (size_t other = 0; other < cars_.size(); ++other)
    if ((blockers >> other) & 1 && cars_[other].state != State::Driving &&
        cars_[other].state != State::Left)
      return false;
  return ClearOfTheDriving(car);
}

bool CarLevelPlayer::ClearOfTheDriving(size_t car) const {
  for (size_t other = 0; other < cars_.size(); ++other) {
    const Car& o = cars_[other];
    // A car in Tapped passes this test, so its way is kept free before it has been seen to move.
    if (other == car || o.state == State::Parked || o.state == State::Left ||
        o.state == State::GivenUp)
      continue;
    // A car that did not go the model's way, or a bent path: wait until it is over.
    if (o.state == State::Recovering || !o.straight || !cars_[car].straight) return false;
    const VehicleController* live = o.live.get();
    if (!live) continue;
    // The parked box moved to where the car is now, so the way left to sweep shrinks as it drives.
    // Keeping the parked heading relies on the straight path tested above.
    cartools::FlatBox now = model_.cars[other].parked;
    now.centre = {live->transform().position().x, live->transform().position().z};
    const cartools::FlatBox rest =
        cartools::SweptAlong(now, now.centre, model_.cars[other].path.back());
    if (cartools::Overlaps(rest, cars_[car].sweep)) return false;
  }
  return true;
}

void CarLevelPlayer::Tap(size_t car, Finger& finger) {
  Car& c = cars_[car];
  c.movesBefore = MovesLeft();
  ++c.tapsGiven;
  finger.Tap(PressPoint(*c.live));
  c.pressFrame = finger.pressFrame();
  c.state = State::Tapped;
}

void CarLevelPlayer::Watch(size_t car) {
  Car& c = cars_[car];
  VehicleController* live = c.live.get();
  if (!live) return;
  const engine::SplineFollower& follower = *live->_follower;
  const double now = engine_->time().time;
  switch (c.state) {
    case State::Parked:
      if (!live->standing()) {
        Fault(Name(car) + " moved without a tap");
        c.state = State::Recovering;
      }
      break;
    case State::Tapped: {
      // The tap cannot be judged before its press lands: queued after frame 100, it has pressFrame
      // 101.
      if (engine_->time().frameCount < c.pressFrame) break;
      // Exactly one move must be gone, say 12 to 11. A car that backs up still adds to taps_ if it
      // cost a move.
      const bool spent = MovesLeft() == c.movesBefore - 1;
      taps_ += spent;
      if (!live->standing() && follower.direction == engine::FollowDirection::Forward) {
        c.state = State::Driving;
        c.drivingSince = now;
      } else {
        Fault(
            Name(car) + " did not drive off at its tap: " +
            (!spent ? "the game took no move for it" : "it backed up (its front probe saw a car)"));
        c.state = State::Recovering;
      }
      break;
    }
    case State::Driving:
      // Tested before standing(), so a car switched off counts as left, not as crashed.
      if (!live->gameObject().activeSelf()) {
        c.state = State::Left;
        ++left_;
      } else if (live->standing()) {
        const engine::Vector3 at = live->transform().position();
        Fault(Name(car) + " crashed at (" + std::to_string(at.x) + ", " + std::to_string(at.z) +
              ") on its way out");
        c.state = State::Recovering;
      } else if (now - c.drivingSince > c.driveSeconds + kLeaveMargin) {
        Fault(Name(car) + " did not leave the board");
        c.state = State::GivenUp;
      }
      break;
    case State::Recovering:
      // Back at its start, a car with fewer than three taps behind it may be tapped again; after
      // the third it is given up.
      if (live->standing() && follower.percent() <= live->startpos)
        c.state = c.tapsGiven < kMaxTapsPerCar ? State::Parked : State::GivenUp;
      break;
    case State::Left:
    case State::GivenUp:
      break;
  }
}

void CarLevelPlayer::AfterFrame(Finger& finger) {
  for (size_t i = 0; i < cars_.size(); ++i) Watch(i);
  if (finger.busy()) return;
  // The solver's order, one car at a time: the first car of it still waiting goes when it can.
  for (int index : order_) {
    const size_t car = static_cast<size_t>(index);
    if (cars_[car].state != State::Parked) continue;
    if (Ready(car)) Tap(car, finger);
    // Returns even when the car is not ready, so later ones never overtake it, and a car back in
    // Parked regains its turn.
    return;
  }
}

}  // namespace veltrane::bot
