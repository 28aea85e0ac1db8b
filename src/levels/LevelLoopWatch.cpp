/*
 * Keeps three moments of the level loop as flags, which the bus handlers set and Clear resets. A
 * driver calls Clear before the next level and then polls LevelInPlay until it returns true. That
 * poll is more than a query, since it may raise a press itself.
 */
#include "levels/LevelLoopWatch.h"

#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "platform/app/Engine.h"

namespace Veltrane::Managers {

namespace {
constexpr const char* kLoaderScene = "LevelLoaderScene";
using Events::EventHandler;
}  // namespace

LevelLoopWatch::LevelLoopWatch(Events::EventManager& bus) : bus_(bus) {
  bus_.Register(EventTypes::LevelLoaded, EventHandler::Bind<&LevelLoopWatch::OnLevelLoaded>(this),
                false);
  bus_.Register(EventTypes::LevelStart, EventHandler::Bind<&LevelLoopWatch::OnLevelStart>(this),
                false);
  bus_.Register(EventTypes::LoadSceneFinish,
                EventHandler::Bind<&LevelLoopWatch::OnLoadSceneFinish>(this), false);
}

// Calls into the bus, so the bus has to outlive this object.
LevelLoopWatch::~LevelLoopWatch() {
  bus_.Unregister(EventTypes::LevelLoaded,
                  EventHandler::Bind<&LevelLoopWatch::OnLevelLoaded>(this));
  bus_.Unregister(EventTypes::LevelStart, EventHandler::Bind<&LevelLoopWatch::OnLevelStart>(this));
  bus_.Unregister(EventTypes::LoadSceneFinish,
                  EventHandler::Bind<&LevelLoopWatch::OnLoadSceneFinish>(this));
}

// Cleared after the next level has loaded, `loaded` would be lost and LevelInPlay would raise no
// press for that level.
void LevelLoopWatch::Clear() {
  loaded = started = loaderLeft = false;
}

bool LevelLoopWatch::LevelInPlay(engine::Engine& engine) {
  // Raised again at each poll until LevelStart is seen. If the start comes during this call, the
  // line below already counts it.
  if (loaded && !started) Events::EventRunner::HoldStart(&press_);
  return started && loaderLeft && !engine.scenes().GetSceneByName(kLoaderScene);
}

}  // namespace Veltrane::Managers
