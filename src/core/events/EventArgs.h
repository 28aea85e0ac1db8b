// Argument records carried by bus events; handlers receive the base and test for the record they
// expect.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>

namespace Veltrane::Managers::Events {

// Gives the event records a common polymorphic base, so a handler can find the concrete record
// with dynamic_cast and a record can be deleted through a base pointer. The derived records are
// public values filled by their constructors without any range check. Vector3Args can also be
// refilled in place, through FromVector and Reset.
class EventArgs {
 public:
  virtual ~EventArgs() = default;
};

class BoolArgs : public EventArgs {
 public:
  explicit BoolArgs(bool value) : value(value) {}
  bool value;
};

class IntArgs : public EventArgs {
 public:
  explicit IntArgs(int32_t value) : value(value) {}
  int32_t value;
};

class CurrencyArgs : public EventArgs {
 public:
  CurrencyArgs(int32_t currencyId, int32_t changeAmount, bool addIncrementally)
      : currencyId(currencyId), changeAmount(changeAmount), addIncrementally(addIncrementally) {}
  int32_t currencyId;
  int32_t changeAmount;
  bool addIncrementally;
};

class LevelLoadedArgs : public EventArgs {
 public:
  // Two counts and then three flags: swapping neighbours of the same type still compiles, so check
  // the order at each call.
  LevelLoadedArgs(int32_t tutorialLevelCount, int32_t totalLevelCount, bool shuffle, bool sceneMode,
                  bool useManagerSceneLightSettings)
      : tutorialLevelCount(tutorialLevelCount),
        totalLevelCount(totalLevelCount),
        shuffle(shuffle),
        sceneMode(sceneMode),
        useManagerSceneLightSettings(useManagerSceneLightSettings) {}
  int32_t tutorialLevelCount;
  int32_t totalLevelCount;
  bool shuffle;
  bool sceneMode;
  bool useManagerSceneLightSettings;
};

// A two- or three-component input value; input controls may reuse one record for every raise.
class Vector3Args : public EventArgs {
 public:
  Vector3Args() = default;
  explicit Vector3Args(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  Vector3Args(float x, float y, float z) : x(x), y(y), z(z) {}

  // Overwrites the record in place: where one record is reused, a handler that keeps the pointer
  // will later see the newer value, so it should copy the components it needs.
  void FromVector(const engine::Vector3& v) {
    x = v.x;
    y = v.y;
    z = v.z;
  }
  void Reset() { x = y = z = 0.f; }
  // Not const, because it refreshes the private copy first; that copy is out of date after a
  // change to x, y or z until the next call.
  engine::Vector3 ToVector() {
    toVector3 = engine::Vector3(x, y, z);
    return toVector3;
  }

  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

 private:
  engine::Vector3 toVector3{0.f, 0.f, 0.f};
};

}  // namespace Veltrane::Managers::Events
