// UiDrawList: what the UI canvas shows this frame, in drawing order and screen pixels (origin
// bottom-left): images and text labels. The canvas fills it; the renderer paints it on top.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

enum class UiImageType { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };
enum class UiTextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct UiImageDraw {
  // Corners bottom-left, bottom-right, top-right, top-left (a rotated or scaled rect is fine).
  Vector2 corners[4];
  std::shared_ptr<Sprite> sprite;  // none: a solid colour
  Color color = Color::White();
  float alpha = 1.f;  // the product of the enclosing canvas groups' alphas
  UiImageType type = UiImageType::Simple;
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;
  float fillAmount = 1.f;
};

struct UiTextDraw {
  Rect rect;
  std::string text;  // with <b>, <i>, <color=#rrggbb[aa]>, <size=N> tags when richText
  float fontSize = 24.f;
  Color color = Color::White();
  float alpha = 1.f;
  bool bold = false;
  bool italic = false;
  bool richText = true;
  bool wrap = true;
  UiTextAlign align = UiTextAlign::MiddleCenter;
};

class UiDrawList {
 public:
  enum class Kind : uint8_t { Image, Text };
  struct Item {
    Kind kind;
    uint32_t index;  // into images() or texts()
  };

  // Keeps the storage (strings included) for the next frame.
  void Clear() {
    items_.clear();
    imageCount_ = textCount_ = 0;
  }
  UiImageDraw& AddImage() {
    if (imageCount_ == images_.size()) images_.emplace_back();
    items_.push_back({Kind::Image, imageCount_});
    UiImageDraw& d = images_[imageCount_++];
    d = UiImageDraw{};
    return d;
  }
  UiTextDraw& AddText() {
    if (textCount_ == texts_.size()) texts_.emplace_back();
    items_.push_back({Kind::Text, textCount_});
    UiTextDraw& d = texts_[textCount_++];
    std::string keep = std::move(d.text);
    d = UiTextDraw{};
    keep.clear();
    d.text = std::move(keep);
    return d;
  }

  const std::vector<Item>& items() const { return items_; }
  const UiImageDraw& image(uint32_t i) const { return images_[i]; }
  const UiTextDraw& text(uint32_t i) const { return texts_[i]; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<Item> items_;
  std::vector<UiImageDraw> images_;
  std::vector<UiTextDraw> texts_;
  uint32_t imageCount_ = 0, textCount_ = 0;
};

}  // namespace engine
