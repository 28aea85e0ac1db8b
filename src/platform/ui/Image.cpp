/*
 * Keeps fill settings in range and works out the rectangle a linear fill covers. Values from data
 * are checked on awake and values from code in the setters.
 */
#include "platform/ui/Image.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Image);

void Image::EngineAwake() {
  fillAmount_ = CheckedRange(*this, "fillAmount", fillAmount_, 0.f, 1.f);
  const bool linear = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical;
  fillOrigin_ =
      CheckedRange(*this, "fillOrigin", fillOrigin_, 0, linear ? 1 : kFillOriginCount - 1);
  Graphic::EngineAwake();
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void Image::SetFillOrigin(int origin) {
  // The count follows the current fill method, so set the method before the origin.
  const int count = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical
                        ? 2
                        : kFillOriginCount;
  // In C++ -1 % 4 is -1; adding the count and wrapping again gives 3.
  fillOrigin_ = ((origin % count) + count) % count;
}

bool Image::HasVisibleContent() const {
  return type_ != ImageType::Filled || std::clamp(fillAmount_, 0.f, 1.f) > 0.f;
}

Rect Image::FilledRect() const {
  Rect r = rectTransform().rect();
  if (type_ != ImageType::Filled) return r;
  const float amount = std::clamp(fillAmount_, 0.f, 1.f);
  const bool fromFar = (fillOrigin_ % 2) == 1;  // right or top
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.width * amount;
    // The far edge must be read before the width shrinks: x -50, width 100 and amount 0.25 give x
    // 25, width 25.
    if (fromFar) r.x = r.xMax() - w;
    r.width = w;
  } else if (fillMethod_ == FillMethod::Vertical) {
    const float h = r.height * amount;
    if (fromFar) r.y = r.yMax() - h;
    r.height = h;
  }
  return r;
}

}  // namespace engine
