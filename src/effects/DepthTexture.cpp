/*
 * Switches on the depth texture of its object's camera, doing nothing without one.
 */
#include "effects/DepthTexture.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

void DepthTexture::Awake() {
  cam = gameObject().GetComponent<engine::Camera>();
  if (cam) cam->depthTextureMode = engine::kDepthTextureDepth;
}

ENGINE_REGISTER(DepthTexture);
