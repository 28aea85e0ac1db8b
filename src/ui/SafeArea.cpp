/*
 * Turns the screen's safe rectangle, given in pixels, into anchors given as fractions of the
 * screen, and records which screen version they came from.
 */
#include "ui/SafeArea.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"

void SafeArea::Awake() {
  rectTransform = &engine::RequireRect(gameObject());
  Fit();
}

void SafeArea::FitIfChanged() {
  if (rectTransform && fittedScreen_ != engine::Screen::version()) Fit();
}

void SafeArea::Fit() {
  // Recorded even when the size check below returns early, so an empty screen is not tried again
  // until its version changes.
  fittedScreen_ = engine::Screen::version();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0.f || height <= 0.f) return;  // a minimised window: keep the last fit
  safeArea = engine::Screen::safeArea();
  minAnchor = {safeArea.x, safeArea.y};
  maxAnchor = {safeArea.x + safeArea.width, safeArea.y + safeArea.height};
  // On a screen 1000 wide, a safe area 900 wide starting at x 50 gives anchors 0.05 and 0.95.
  minAnchor.x /= width;
  minAnchor.y /= height;
  maxAnchor.x /= width;
  maxAnchor.y /= height;
  rectTransform->SetAnchors(minAnchor, maxAnchor);
}

ENGINE_REGISTER(SafeArea);
