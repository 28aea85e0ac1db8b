// Pins this object to another object's world pose every frame.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class StackFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> stackpos;  // the pose to copy; set in the level data

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(StackFollow, stackpos));
  }

  void Update() override;
};
