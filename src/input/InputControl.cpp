/*
 * Gives input surfaces a shared lookup of the image that serves as their hit area.
 */
#include "input/InputControl.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/ui/Image.h"

namespace Veltrane::InputSystem {

// Looks the image up on each call, so it works before Initialize has run.
engine::Image& InputControl::SurfaceImage() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) return *image;
  throw engine::SetupError(*this, "Image", "is missing: the surface's image is its hit area");
}

}  // namespace Veltrane::InputSystem

ENGINE_REGISTER(Veltrane::InputSystem::InputControl);
