// CanvasScaler: how many screen pixels one unit of a root canvas covers. A canvas laid out for a
// reference resolution keeps its look on any screen: its rectangle measures the screen divided by
// the factor, and its elements are drawn, hit and rasterised (labels) at the factor.
//
//   ConstantPixelSize    one unit is `scaleFactor` pixels (1: the canvas is in screen pixels).
//   ScaleWithScreenSize  the factor follows the screen against `referenceResolution`:
//     MatchWidthOrHeight  width (match 0), height (match 1) or a blend (in log space, so a
//                         screen twice as wide and half as tall gives 1 at match 0.5);
//     Expand              the smaller ratio: the whole reference fits, the canvas grows in the
//                         other direction (every element designed for it stays on screen);
//     Shrink              the larger ratio: the reference covers the screen, cropped.
//
//   {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
//    "referenceResolution": [540, 960], "screenMatchMode": "Expand"}
//
// A canvas without one (or with a disabled one) is in screen pixels. Only root canvases scale;
// a nested canvas draws with its parent. The factor is worked out again only when the screen
// (Screen::version) or a setting changes.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

namespace engine {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM(UiScaleMode, ConstantPixelSize, ScaleWithScreenSize)

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler final : public Behaviour {
 public:
  // Factors are kept inside this range, so a tiny or huge screen cannot collapse the canvas.
  static constexpr float kMinFactor = 0.01f;
  static constexpr float kMaxFactor = 100.f;

  UiScaleMode uiScaleMode() const { return mode_; }
  float scaleFactor() const { return scaleFactor_; }
  Vector2 referenceResolution() const { return reference_; }
  ScreenMatchMode screenMatchMode() const { return match_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetUiScaleMode(UiScaleMode mode);
  void SetScaleFactor(float factor);
  void SetReferenceResolution(Vector2 resolution);
  void SetScreenMatchMode(ScreenMatchMode mode);
  void SetMatchWidthOrHeight(float match);  // clamped to 0..1

  // Pixels per canvas unit on the current screen (cached until the screen or a setting changes).
  float factor() const;
  // Pixels per canvas unit on a screen of that size in pixels.
  float FactorFor(Vector2 screenSize) const;

  template <class F>
  static void Describe(F& f) {
    f("uiScaleMode", &CanvasScaler::mode_);
    f("scaleFactor", &CanvasScaler::scaleFactor_);
    f("referenceResolution", &CanvasScaler::reference_);
    f("screenMatchMode", &CanvasScaler::match_);
    f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  // Settings from data are checked once; bad ones are said and replaced.
  void CheckSettings();
  void Changed();

  UiScaleMode mode_ = UiScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.f;
  Vector2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.f;

  mutable float factor_ = 1.f;
  mutable uint64_t factorScreen_ = 0;  // the screen version factor_ was worked out for; 0: none
};

}  // namespace engine
