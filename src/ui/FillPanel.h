// A bar filled by an amount from 0 to 1 through an image of the filled kind.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

namespace Veltrane::Utility {

class FillPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fillImage;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(FillPanel, fillImage));
  }

  virtual void SetFill(float fillAmount) { fillImage->SetFillAmount(fillAmount); }
};

}  // namespace Veltrane::Utility
