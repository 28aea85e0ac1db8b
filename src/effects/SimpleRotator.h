// Turns its object steadily about its own axes.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"

class SimpleRotator : public engine::Behaviour {
 public:
  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the local x, y and z axes

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SimpleRotator, rotationSpeed));
  }

  void Update() override;
};
