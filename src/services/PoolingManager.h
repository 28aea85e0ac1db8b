// The pools' slot in the boot, after the SDK bridge; the pools themselves come with object pooling.
#pragma once

#include "platform/object/Behaviour.h"

namespace Veltrane::Managers {

class PoolingManager : public engine::Behaviour {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace Veltrane::Managers
