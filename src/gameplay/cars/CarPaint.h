// CarPaint: one car's colour, painted on the own material instances of its body parts when the
// car wakes. Every car of a board shares one body material asset and one kit template; the level
// gives each car its colour.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

class CarPaint : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::White();
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // the painted parts
  int32_t materialIndex = 0;  // the paint's entry in each part's material list

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CarPaint, color));
    f(ENGINE_FIELD(CarPaint, renderers));
    f(ENGINE_FIELD(CarPaint, materialIndex));
  }

  void Awake() override { Paint(); }
  // Sets "_Color" of the paint entry of every part's own material to `color`.
  void Paint();
};
