// Registry entries that hold no data and no behaviour yet.
#pragma once

#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"

class ShopManager : public engine::DataAsset {};

class UtilityManager {
 public:
  void Initialize() {}
};

class MobileInputManager : public engine::Behaviour {};

namespace Veltrane::Utility {
class RemoteConfigManager {};
}  // namespace Veltrane::Utility
