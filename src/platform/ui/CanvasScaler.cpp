/*
 * Works out how many screen pixels one canvas unit covers. The factor is computed when asked for
 * and kept until the screen's version changes or a setting does; the setters and the enable,
 * disable and destroy steps all go through Changed for that. Settings are checked on waking,
 * before the canvas gets its link to the scaler.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

ENGINE_REGISTER(CanvasScaler);

namespace {
bool Positive(float v) {
  return std::isfinite(v) && v > 0.f;
}
}  // namespace

float CanvasScaler::FactorFor(Vector2 screen) const {
  float k = 1.f;
  if (mode_ == UiScaleMode::ConstantPixelSize) {
    k = scaleFactor_;
  } else if (Positive(screen.x) && Positive(screen.y)) {
    // The divisions rely on a positive reference size, which CheckSettings and the setter keep.
    const float rw = screen.x / reference_.x, rh = screen.y / reference_.y;
    switch (match_) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        const float t = std::clamp(matchWidthOrHeight_, 0.f, 1.f);
        // Blends in log space, so doubling one side and halving the other cancel out at t = 0.5.
        // With an 800 x 600 reference and a 1600 x 600 screen, rw = 2 and rh = 1, so t = 0.5 gives
        // 2^0.5, about 1.41.
        k = std::exp2(std::log2(rw) * (1.f - t) + std::log2(rh) * t);
        break;
      }
      case ScreenMatchMode::Expand:
        // The smaller ratio keeps the whole reference area on screen; Shrink takes the larger, so
        // the canvas never measures more units than the reference. For 1600 x 600 against 800 x
        // 600 they give 1 and 2.
        k = std::min(rw, rh);
        break;
      case ScreenMatchMode::Shrink:
        k = std::max(rw, rh);
        break;
    }
  }
  // A zero, infinite or NaN result falls back to 1 before the clamp can see it.
  return Positive(k) ? std::clamp(k, kMinFactor, kMaxFactor) : 1.f;
}

float CanvasScaler::factor() const {
  const uint64_t screen = Screen::version();
  if (factorScreen_ != screen) {
    factor_ =
        FactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    factorScreen_ = screen;
  }
  return factor_;
}

void CanvasScaler::CheckSettings() {
  auto warn = [this](const std::string& what) {
    log::Warn("CanvasScaler on '" + gameObject().name() + "': " + what);
  };
  if (!Positive(reference_.x) || !Positive(reference_.y)) {
    char why[160];
    std::snprintf(why, sizeof why,
                  "referenceResolution %g x %g is not a positive size; 800 x 600 is used",
                  static_cast<double>(reference_.x), static_cast<double>(reference_.y));
    warn(why);
    reference_ = {800, 600};
  }
  if (!Positive(scaleFactor_)) {
    warn("scaleFactor must be above 0; 1 is used");
    scaleFactor_ = 1.f;
  }
  // Written as a negated range test so that NaN fails it too and is replaced by 0.
  if (!(matchWidthOrHeight_ >= 0.f && matchWidthOrHeight_ <= 1.f)) {
    const float kept =
        std::isnan(matchWidthOrHeight_) ? 0.f : std::clamp(matchWidthOrHeight_, 0.f, 1.f);
    char why[160];
    std::snprintf(why, sizeof why, "matchWidthOrHeight %g is outside 0 .. 1; %g is used",
                  static_cast<double>(matchWidthOrHeight_), static_cast<double>(kept));
    warn(why);
    matchWidthOrHeight_ = kept;
  }
}

// Every rectangle under the canvas measures against the new factor.
void CanvasScaler::Changed() {
  // factor() compares this with the screen's version, so 0 drops the kept factor whenever the real
  // version is not 0.
  factorScreen_ = 0;
  RectTransform::MarkLayoutChanged();
}

void CanvasScaler::SetUiScaleMode(UiScaleMode mode) {
  mode_ = mode;
  Changed();
}
void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = Positive(factor) ? factor : 1.f;
  Changed();
}
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  // A bad size keeps the previous reference, unlike SetScaleFactor, which falls back to 1.
  if (Positive(resolution.x) && Positive(resolution.y)) reference_ = resolution;
  Changed();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  match_ = mode;
  Changed();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::isnan(match) ? 0.f : std::clamp(match, 0.f, 1.f);
  Changed();
}

void CanvasScaler::EngineAwake() {
  CheckSettings();
  if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->scaler_ = this;
  Changed();
  Behaviour::EngineAwake();
}

void CanvasScaler::EngineEnable() {
  Changed();
  Behaviour::EngineEnable();
}

void CanvasScaler::EngineDisable() {
  // Canvas::scaleFactor gives 1 while the scaler is off, so switching it changes the layout even
  // though no setting did.
  Changed();
  Behaviour::EngineDisable();
}

void CanvasScaler::EngineDestroy() {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->scaler_ == this)
    canvas->scaler_ = nullptr;
  Changed();
  Behaviour::EngineDestroy();
}

}  // namespace engine
