// Has the camera on its object render a depth texture, so shaders can sample scene depth.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

class DepthTexture : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> cam;  // the camera on the same object, found on first activation

  template <class F>
  static void Describe(F& /*f*/) {}

  void Awake() override;
};
