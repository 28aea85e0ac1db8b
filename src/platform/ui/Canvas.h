// Canvas: the root of a screen-space UI. Its rectangle covers the screen and follows screen size
// changes; its elements are drawn over the world, canvases by sort order. A CanvasScaler on the
// same object sets how many pixels one canvas unit covers (without one, units are pixels).
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

namespace engine {

class CanvasScaler;
class RectTransform;

class Canvas final : public Behaviour {
 public:
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);
  // True when no ancestor element holds this canvas (a nested canvas draws with its parent).
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;
  // Screen pixels per canvas unit: the scaler's factor on a root canvas with an enabled scaler,
  // else 1. The root's Transform carries it as its scale, so world units stay screen pixels.
  float scaleFactor() const;
  // The scaler on this canvas's object, if any (enabled or not).
  const CanvasScaler* scaler() const { return scaler_; }
  // Lays out every canvas now (normally done before events and before drawing).
  static void ForceUpdateCanvases();

  uint64_t enableSerial() const { return enableSerial_; }

  template <class F>
  static void Describe(F& f) {
    f("sortOrder", &Canvas::sortOrder_);
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  friend class UiSystem;
  friend class CanvasScaler;
  int sortOrder_ = 0;
  CanvasScaler* scaler_ = nullptr;
  uint64_t enableSerial_ = 0;
  bool registered_ = false;
};

}  // namespace engine
