// Small component and data-asset types that the data-layer tests load from JSON.
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

#include <array>
#include <string>
#include <vector>

namespace datatest {

enum class Mode { Plain, Fancy, Wild };
// The enumerators are listed a second time by hand, so one added to Mode is not picked up here by
// itself.
ENGINE_ENUM(Mode, Plain, Fancy, Wild)

struct Wave {
  // Starts at 1 while delay starts at 0, so a Wave that nothing is written to still has a count of
  // one.
  int count = 1;
  float delay = 0;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Wave, count));
    f(ENGINE_FIELD(Wave, delay));
  }
};

class Settings : public engine::DataAsset {
 public:
  float speed = 1;
  Mode mode = Mode::Plain;
  std::vector<std::string> names;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Settings, speed));
    f(ENGINE_FIELD(Settings, mode));
    f(ENGINE_FIELD(Settings, names));
  }
};

class Probe : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Plain;
  engine::Vector3 offset{0, 0, 0};
  engine::Color tint;
  std::vector<Wave> waves;
  // The empty braces zero all three elements; unlike waves, the length is fixed.
  std::array<int, 3> slots{};
  engine::Ref<engine::Transform> target;
  engine::Ref<Probe> partner;
  engine::Ref<engine::GameObject> thing;
  engine::AssetRef<Settings> settings;
  engine::DataEvent onDone;
  // pokes and lastValue are not handed to the visitor in Describe. They are the trace that Poke
  // and SetValue leave: after two calls of Poke on a fresh Probe, pokes is 2.
  int pokes = 0;
  float lastValue = 0;
  void Poke() { ++pokes; }
  void SetValue(float v) { lastValue = v; }

  // The visitor must be callable with a field and also have a Method member, which the visitors of
  // Wave and Settings do not need. A member left out of this list stays unknown to the visitor.
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Probe, count));
    f(ENGINE_FIELD(Probe, speed));
    f(ENGINE_FIELD(Probe, flag));
    f(ENGINE_FIELD(Probe, label));
    f(ENGINE_FIELD(Probe, mode));
    f(ENGINE_FIELD(Probe, offset));
    f(ENGINE_FIELD(Probe, tint));
    f(ENGINE_FIELD(Probe, waves));
    f(ENGINE_FIELD(Probe, slots));
    f(ENGINE_FIELD(Probe, target));
    f(ENGINE_FIELD(Probe, partner));
    f(ENGINE_FIELD(Probe, thing));
    f(ENGINE_FIELD(Probe, settings));
    f(ENGINE_FIELD(Probe, onDone));
    f.Method(ENGINE_METHOD(Probe, Poke));
    f.Method(ENGINE_METHOD(Probe, SetValue));
  }
};

}  // namespace datatest
