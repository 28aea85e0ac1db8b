// LightController: switches the glow ("_EMISSION") of one car body's head- and tail-light
// materials and of its separate light meshes.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

class LightController : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> bodyMesg;  // the body; two of its materials are lights
  std::vector<engine::Ref<engine::MeshRenderer>> lights;
  int32_t headlightIndex = 0;  // in the body's material list
  int32_t taillightIndex = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LightController, bodyMesg));
    f(ENGINE_FIELD(LightController, lights));
    f(ENGINE_FIELD(LightController, headlightIndex));
    f(ENGINE_FIELD(LightController, taillightIndex));
  }

  // Glow on or off: each light mesh's own material in order, then the body's head-light and
  // tail-light entries.
  void LightActivation(bool open);
};
