/*
 * Forwards level results from the event bus to the publisher SDK. Initialize binds the handlers,
 * which then run whenever the bus raises their events. The success and failure handlers ignore the
 * event argument and read the stored counter at that moment, so the number sent is whatever
 * preferences hold when the event arrives.
 */
#include "services/SDKManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/app/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/PublisherSdk.h"

namespace Veltrane::Managers {

using Events::EventHandler;

void SDKManager::Initialize() {
  if (isInitialized) return;
  Events::EventManager* bus = MainManager::Instance()->EventManager();
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&SDKManager::LogLevelStartEvent>(this),
                false);
  bus->Register(EventTypes::LevelFail, EventHandler::Bind<&SDKManager::LogLevelFailEvent>(this),
                false);
  bus->Register(EventTypes::LevelSuccess,
                EventHandler::Bind<&SDKManager::LogLevelCompleteEvent>(this), false);
  isInitialized = true;
}

// Level starts reach the SDK from the level flow, at the first press; this handler sends nothing.
void SDKManager::LogLevelStartEvent(Events::EventArgs*) {}

void SDKManager::LogLevelCompleteEvent(Events::EventArgs*) {
  // The counter is sent as stored, with no offset: a stored 4 reports 4, and a missing key reports
  // 0.
  const int64_t level = engine::Prefs().GetInt("Level", 0);
  engine::Engine::Current().Get<engine::PublisherSdk>().LevelCompleted(level, {}, "");
}

void SDKManager::LogLevelFailEvent(Events::EventArgs*) {
  const int64_t level = engine::Prefs().GetInt("Level", 0);
  engine::Engine::Current().Get<engine::PublisherSdk>().LevelFailed(level, {}, "");
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::SDKManager);
