// Drifts a background gradient through a shuffled copy of a palette: the shown colours approach
// their targets every frame, and the targets move on every few seconds or once reached.
#pragma once

#include "gameplay/hex/ColorPalette.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
}

class ColorController : public engine::Behaviour {
 public:
  static constexpr float kNextColorSeconds = 5.f;
  static constexpr float kArrivedSquaredDistance = 9.9999994e-11f;

  engine::AssetRef<ColorPalette> colorPalette;
  std::vector<ColorBP> colors;  // working copy, shuffled
  float delta = 0.f;
  float time = 0.f;
  int32_t blockIndexFrom = 0, blockIndexTo = 0;
  engine::AssetRef<engine::Material> backgroundMat;
  float bgTransitionSpeed = 0.f;
  engine::Color bgTopColor, bgBottomColor;  // shown now
  engine::Color topBGTo, bottomBGTo;        // being approached
  int32_t bgIndexFrom = 0, bgIndexTo = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ColorController, colorPalette));
    f(ENGINE_FIELD(ColorController, delta));
    f(ENGINE_FIELD(ColorController, backgroundMat));
    f(ENGINE_FIELD(ColorController, bgTransitionSpeed));
  }

  void Awake() override;
  void Update() override;
  void Reset();
  void nextColor();

 private:
  void Shuffle();
  engine::Routine Cycle();
};
