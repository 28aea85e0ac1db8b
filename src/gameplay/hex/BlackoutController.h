// Dims a board object while a tile moves and restores it afterwards, by fading the shader value
// "_SelectedColor" of the object's second material (1 full colour, 0.5 dimmed, 0 darkest). A
// renderer with a single material carries the value in that one: a piece drawn with one material
// (a tile's body) dims what it draws.
#pragma once

#include "core/events/LevelBus.h"

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <cstddef>

namespace engine {
class MeshRenderer;
}

class BlackoutController : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kDimmed = 0.5f;
  static constexpr int kHighlightMaterial = 1;

  // The entry of the renderer's materials that carries "_SelectedColor".
  static size_t HighlightIndex(const engine::MeshRenderer& renderer);

  engine::Ref<engine::MeshRenderer> mesh;  // the object's own renderer
  float colorachange = 1.f;                // the strength shown now
  bool keepColors = false;                 // ignores Blackout
  bool canchangecolor = false;             // DeSelected does nothing

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BlackoutController, colorachange));
    f(ENGINE_FIELD(BlackoutController, keepColors));
    f(ENGINE_FIELD(BlackoutController, canchangecolor));
  }

  void Awake() override;
  void OnDestroy() override;
  void Selected();    // fades from 0 to full colour
  void DeSelected();  // fades from full colour to 0, unless canchangecolor

 private:
  void Blacout(Veltrane::Managers::Events::EventArgs* args);
  void Colorize(Veltrane::Managers::Events::EventArgs* args);
  void Fade(float target);
  void UpdateColor();
  LevelBus bus_;
};
