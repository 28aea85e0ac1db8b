// Image: a sprite drawn in an element's rectangle, stretched (simple), nine-sliced by the
// sprite's borders (sliced) or partly drawn by a fill amount (filled bars, radial timers).
// In level data the kind is "imageType" ("type" names the component).
#pragma once

#include "platform/data/Asset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
ENGINE_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
// corner 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right. Radial180 and Radial360: the
// edge 0 bottom, 1 left, 2 top, 3 right.
inline constexpr int kFillOriginCount = 4;

class Image : public Graphic {
 public:
  const AssetRef<Sprite>& sprite() const { return sprite_; }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);  // taken modulo the origins the method has
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  // The part of the rectangle a linear fill covers, in the element's local units (the whole
  // rectangle for simple and sliced images and for radial fills, which the renderer cuts).
  Rect FilledRect() const;

  bool HasVisibleContent() const override;
  const Image* AsImage() const override { return this; }

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f("sprite", &Image::sprite_);
    f("imageType", &Image::type_);
    f("fillMethod", &Image::fillMethod_);
    f("fillAmount", &Image::fillAmount_);
    f("fillOrigin", &Image::fillOrigin_);
    f("fillClockwise", &Image::fillClockwise_);
  }

 private:
  AssetRef<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;

 protected:
  void EngineAwake() override;
};

}  // namespace engine
