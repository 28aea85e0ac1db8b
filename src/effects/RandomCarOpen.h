// Shows one of several alternative car bodies, drawn anew each time the object is enabled.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

#include <vector>

class RandomCarOpen : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> cars;  // at least one

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(RandomCarOpen, cars));
  }

  // Deactivates every body and activates one drawn uniformly.
  void OnEnable() override;
};
