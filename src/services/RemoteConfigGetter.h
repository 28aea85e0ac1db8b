// Asks every listed variable to refresh itself from the remote configuration, at start and after
// every level load.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "services/ScriptableVariable.h"

#include <vector>

class RemoteConfigGetter : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<ScriptableVariable>> variables;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(RemoteConfigGetter, variables));
  }

  // Follows LevelLoaded (once, however often it is called), then refreshes every variable.
  void Initialize();
  void OnLevelLoaded(Veltrane::Managers::Events::EventArgs* args);
  // Refreshes every variable in order; an empty slot throws, naming its index.
  void GetVariablesFromRemote();

 private:
  bool isInitialized = false;
};
