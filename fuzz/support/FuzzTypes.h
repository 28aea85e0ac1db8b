// Types that give the fuzz targets one field of every kind the data layer reads: leaves, enums,
// lists, fixed arrays, records, references, assets and bound events. Include from one target
// file only (it registers the types).
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Material.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

enum class Flavour { Plain, Sweet, Sour };
ENGINE_ENUM(Flavour, Plain, Sweet, Sour)

struct Step {
  int32_t count = 0;
  float delay = 0;
  std::vector<Flavour> flavours;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Step, count));
    f(ENGINE_FIELD(Step, delay));
    f(ENGINE_FIELD(Step, flavours));
  }
};

class FuzzSettings : public engine::DataAsset {
 public:
  bool flag = false;
  int32_t i32 = 0;
  uint32_t u32 = 0;
  int64_t i64 = 0;
  float f32 = 0;
  double f64 = 0;
  std::string text;
  engine::Vector2 v2{};
  engine::Vector3 v3{};
  engine::Vector4 v4{};
  engine::Quaternion q{1, 0, 0, 0};
  engine::Color color;
  engine::Vector2Int v2i{};
  engine::Vector3Int v3i{};
  Flavour flavour = Flavour::Plain;
  std::vector<Step> steps;
  std::array<int32_t, 3> slots{};
  std::vector<std::vector<std::string>> table;
  engine::AssetRef<FuzzSettings> next;
  engine::AssetRef<engine::Material> material;
  engine::Ref<engine::GameObject> thing;  // refused in data assets

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(FuzzSettings, flag));
    f(ENGINE_FIELD(FuzzSettings, i32));
    f(ENGINE_FIELD(FuzzSettings, u32));
    f(ENGINE_FIELD(FuzzSettings, i64));
    f(ENGINE_FIELD(FuzzSettings, f32));
    f(ENGINE_FIELD(FuzzSettings, f64));
    f(ENGINE_FIELD(FuzzSettings, text));
    f(ENGINE_FIELD(FuzzSettings, v2));
    f(ENGINE_FIELD(FuzzSettings, v3));
    f(ENGINE_FIELD(FuzzSettings, v4));
    f(ENGINE_FIELD(FuzzSettings, q));
    f(ENGINE_FIELD(FuzzSettings, color));
    f(ENGINE_FIELD(FuzzSettings, v2i));
    f(ENGINE_FIELD(FuzzSettings, v3i));
    f(ENGINE_FIELD(FuzzSettings, flavour));
    f(ENGINE_FIELD(FuzzSettings, steps));
    f(ENGINE_FIELD(FuzzSettings, slots));
    f(ENGINE_FIELD(FuzzSettings, table));
    f(ENGINE_FIELD(FuzzSettings, next));
    f(ENGINE_FIELD(FuzzSettings, material));
    f(ENGINE_FIELD(FuzzSettings, thing));
  }
};
ENGINE_REGISTER(FuzzSettings);

// A behaviour with references and a bound event that it raises every frame, so that a fuzzed
// template reaches the reference links and the calls by name as well as the field reads.
class FuzzProbe : public engine::Behaviour {
 public:
  int32_t count = 0;
  float value = 0;
  std::string label;
  Flavour flavour = Flavour::Plain;
  std::vector<Step> steps;
  std::array<float, 2> pair{};
  engine::Ref<engine::Transform> target;
  engine::Ref<FuzzProbe> partner;
  engine::Ref<engine::GameObject> thing;
  engine::AssetRef<FuzzSettings> settings;
  engine::DataEvent onFrame;

  void Poke() { ++count; }
  void SetValue(float v) { value = v; }
  void SetLabel(std::string text) { label = std::move(text); }
  void Update() override { onFrame.Invoke(value); }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(FuzzProbe, count));
    f(ENGINE_FIELD(FuzzProbe, value));
    f(ENGINE_FIELD(FuzzProbe, label));
    f(ENGINE_FIELD(FuzzProbe, flavour));
    f(ENGINE_FIELD(FuzzProbe, steps));
    f(ENGINE_FIELD(FuzzProbe, pair));
    f(ENGINE_FIELD(FuzzProbe, target));
    f(ENGINE_FIELD(FuzzProbe, partner));
    f(ENGINE_FIELD(FuzzProbe, thing));
    f(ENGINE_FIELD(FuzzProbe, settings));
    f(ENGINE_FIELD(FuzzProbe, onFrame));
    f.Method(ENGINE_METHOD(FuzzProbe, Poke));
    f.Method(ENGINE_METHOD(FuzzProbe, SetValue));
    f.Method(ENGINE_METHOD(FuzzProbe, SetLabel));
  }
};
ENGINE_REGISTER(FuzzProbe);

}  // namespace fuzzing
