// LevelLoopWatch: the level loop's moments seen on the bus (a level loaded, a level started, the
// loader's scene finished), for drivers that play the game from outside and wait for the next
// level. Registered on the bus for its lifetime.
#pragma once

#include "core/events/EventArgs.h"

namespace engine {
class Engine;
}

namespace Veltrane::Managers {

namespace Events {
class EventManager;
}

class LevelLoopWatch {
 public:
  explicit LevelLoopWatch(Events::EventManager& bus);
  ~LevelLoopWatch();
  LevelLoopWatch(const LevelLoopWatch&) = delete;
  LevelLoopWatch& operator=(const LevelLoopWatch&) = delete;

  bool loaded = false;
  bool started = false;
  bool loaderLeft = false;
  // Forgets what it has seen, before waiting for the next level.
  void Clear();

  // The level has started and the loader has left, its scene gone. A game with an input control
  // starts its level at the first press: while a loaded level waits for one, this raises it.
  bool LevelInPlay(engine::Engine& engine);

 private:
  void OnLevelLoaded(Events::EventArgs*) { loaded = true; }
  void OnLevelStart(Events::EventArgs*) { started = true; }
  void OnLoadSceneFinish(Events::EventArgs*) { loaderLeft = true; }

  Events::EventManager& bus_;
  Events::Vector3Args press_;
};

}  // namespace Veltrane::Managers
