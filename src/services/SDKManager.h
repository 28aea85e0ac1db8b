// Reports level results to the publisher SDK: a completion or a failure with the stored level
// counter.
#pragma once

#include "core/events/EventArgs.h"
#include "core/utility/MonoSingleton.h"

namespace Veltrane::Managers {

class SDKManager : public Veltrane::Utility::MonoSingleton<SDKManager> {
 public:
  // Registers LevelStart, LevelFail and LevelSuccess handlers, once.
  void Initialize();
  void LogLevelStartEvent(Events::EventArgs* levelNumber);     // sends nothing
  void LogLevelCompleteEvent(Events::EventArgs* levelNumber);  // level-completed notification
  void LogLevelFailEvent(Events::EventArgs* levelNumber);      // level-failed notification

  bool isInitialized = false;
};

}  // namespace Veltrane::Managers
