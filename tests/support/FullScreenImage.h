// A canvas whose one image covers the whole screen and takes pointer rays, as a HUD panel over the
// board would: presses on it belong to the UI, not to the world beneath.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

// Returns the canvas object; destroying it takes the image with it.
inline engine::GameObject* MakeFullScreenImage() {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->transform().SetParent(&canvas->transform(), false);
  engine::RectTransform& rect = engine::RequireRect(*panel);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>();
  return canvas;
}

}  // namespace testing_support
