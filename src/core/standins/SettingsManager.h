// The settings' slot in the boot (a shared data asset); the stored switches come with the
// settings panel.
#pragma once

#include "platform/data/TypeRegistry.h"

namespace Veltrane::Managers {

class SettingsManager : public engine::DataAsset {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
