/*
 * Runs one refresh loop over the listed variables from two entry points, Initialize and the
 * level-loaded handler.
 */
#include "services/RemoteConfigGetter.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/object/Required.h"

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

void RemoteConfigGetter::Initialize() {
  // A second start only refreshes: the handler is on the bus once.
  if (isInitialized) {
    GetVariablesFromRemote();
    return;
  }
  isInitialized = true;
  MainManager::Instance()->EventManager()->Register(
      EventTypes::LevelLoaded, EventHandler::Bind<&RemoteConfigGetter::OnLevelLoaded>(this), false);
  GetVariablesFromRemote();
}

void RemoteConfigGetter::OnLevelLoaded(Veltrane::Managers::Events::EventArgs*) {
  GetVariablesFromRemote();
}

void RemoteConfigGetter::GetVariablesFromRemote() {
  // An empty slot throws out of the loop, so the variables before it are already refreshed and
  // those after it keep what they held.
  for (size_t i = 0; i < variables.size(); ++i)
    engine::RequiredAt(variables, i, *this, "variables").GetFromRemote();
}

ENGINE_REGISTER(RemoteConfigGetter);
