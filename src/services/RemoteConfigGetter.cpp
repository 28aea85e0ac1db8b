#include "services/RemoteConfigGetter.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"

#include <stdexcept>
#include <string>

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

void RemoteConfigGetter::Initialize() {
  MainManager::Instance()->EventManager()->Register(
      EventTypes::LevelLoaded, EventHandler::Bind<&RemoteConfigGetter::OnLevelLoaded>(this), false);
  GetVariablesFromRemote();
}

void RemoteConfigGetter::OnLevelLoaded(Veltrane::Managers::Events::EventArgs*) {
  GetVariablesFromRemote();
}

void RemoteConfigGetter::GetVariablesFromRemote() {
  for (size_t i = 0; i < variables.size(); ++i) {
    if (!variables[i])
      throw std::invalid_argument("RemoteConfigGetter '" + name() + "': variables[" +
                                  std::to_string(i) + "] is empty");
    variables[i]->GetFromRemote();
  }
}

ENGINE_REGISTER(RemoteConfigGetter);
