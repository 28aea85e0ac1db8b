// A compact model of a car-escape level for the level tools: no engine, no physics world.
// The board is flat: everything is laid out in the x-z plane, with a height band per box.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace cartools {

struct Point2 {
  float x = 0, z = 0;
};

// A box standing upright, turned about the vertical axis. `forward` is a unit vector in x-z.
struct FlatBox {
  Point2 centre;
  Point2 forward{0, 1};
  float halfAcross = 0;  // half size along the box's right axis
  float halfAlong = 0;   // half size along `forward`
  float bottom = 0, top = 0;
};

// One ray of a bumper probe, in world space at the car's parked pose.
struct ProbeRay {
  Point2 origin;
  Point2 direction;  // unit
  float height = 0;
  float range = 0;
};

struct ModelCar {
  std::string id;            // object id in the level file ("car-1")
  std::string name;          // object name ("Car 1")
  std::vector<Point2> path;  // polyline, world space
  float height = 0;          // of the path, where the car's centre runs
  float startDistance = 0;   // where the car parks, as a distance along the path
  float halfAcross = 0, halfAlong = 0, halfHeight = 0;  // trigger box footprint
  FlatBox parked;                                       // the trigger box where the car parks
  std::vector<ProbeRay> front, rear;
};

// A collider that is not a car: walls stop a driving car; every collider masks probe rays.
struct Obstacle {
  std::string id;
  FlatBox box;
  bool stopsCars = false;  // tagged "Wall"
};

struct CarLevelModel {
  std::vector<ModelCar> cars;  // in the level controller's order
  std::vector<Obstacle> obstacles;
  int MoveBudget() const { return static_cast<int>(cars.size()) + 4; }
};

// A level file that cannot be read as a car level; the message names the file and the object.
class CarLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr size_t kMaxCars = 64;  // a board state is a 64-bit set of cars

CarLevelModel ParseCarLevel(const std::string& json, const std::string& where);
CarLevelModel LoadCarLevel(const std::string& file);

}  // namespace cartools
