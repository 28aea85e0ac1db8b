// Light: the scene's sun, a directional light shining along its object's forward axis, with the
// ambient light that fills what it does not reach (from the sky above, from the ground below).
// The renderer lights the frame with the first live one; without one it uses a plain default.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RegistryList.h"

namespace engine {

class Light : public Behaviour, public RegistryNode<Light> {
 public:
  ~Light() override;

  // The first live light, or nullptr.
  static Light* main();

  Color color{1.f, 0.97f, 0.92f, 1.f};
  float intensity = 1.f;
  // Ambient light on faces turned up (sky) and down (ground), blended between by the face's
  // slope: equal colours give a flat ambient.
  Color ambientSky{0.38f, 0.4f, 0.46f, 1.f};
  Color ambientGround{0.38f, 0.4f, 0.46f, 1.f};

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Light, color));
    f(ENGINE_FIELD(Light, intensity));
    f(ENGINE_FIELD(Light, ambientSky));
    f(ENGINE_FIELD(Light, ambientGround));
  }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
};

}  // namespace engine
