// A random push of a physics body: each axis a magnitude in [min, max] with a random sign.
#pragma once

#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace Veltrane::Extensions {

class RigidbodyExtension {
 public:
  // Six draws in all: for x, then y, then z, a float magnitude and then a sign.
  static void RandomDash(engine::Rigidbody& rb, float minForce, float maxForce) {
    rb.AddForce(DashForce(minForce, maxForce), engine::ForceMode::Force);
  }
  // The force RandomDash applies; the draws are made in order, axis by axis.
  static engine::Vector3 DashForce(float minForce, float maxForce) {
    const float x = GetRandomValue(minForce, maxForce);
    const float y = GetRandomValue(minForce, maxForce);
    const float z = GetRandomValue(minForce, maxForce);
    return {x, y, z};
  }

 private:
  static float GetRandomValue(float minForce, float maxForce) {
    const float magnitude = engine::Random::Range(minForce, maxForce);
    return engine::Random::Range(0, 2) == 0 ? -magnitude : magnitude;
  }
};

}  // namespace Veltrane::Extensions
