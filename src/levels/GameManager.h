// The level loop: on every load it initialises the level and starts it (at once or at the first
// press); on every success it advances the stored counter and renews the order after each pass;
// on every finish or restart it reloads the level loader.
#pragma once

#include "core/events/EventArgs.h"
#include "levels/LevelList.h"
#include "platform/object/Behaviour.h"

#include <cstdint>

namespace Veltrane::Managers {

class GameManager : public engine::Behaviour {
 public:
  // Registers LoadLevel on LevelRestart and LevelFinish, then LevelSuccess and LevelLoaded.
  void Initialize();

  void LevelLoaded(Events::EventArgs* args);
  void LevelSuccess(Events::EventArgs* args);
  // Loads "LevelLoaderScene" additively, at the end of the frame; `args` is ignored.
  void LoadLevel(Events::EventArgs* args);

  // Whether the success that stored counter `n` renews an order of length `l` over a catalogue of
  // `t` levels: at the end of the first pass, then every `l` levels after the catalogue's end.
  static bool ShouldRenew(int64_t n, int64_t l, int64_t t);

  int32_t tutorialLevelCountValue() const { return tutorialLevelCount; }
  int32_t totalLevelCountValue() const { return totalLevelCount; }
  bool shuffleValue() const { return shuffle; }

 private:
  void StartGame(Events::EventArgs* args);
  Scene::LevelList CreateLevelList() const;

  int32_t tutorialLevelCount = 0;
  int32_t totalLevelCount = 0;
  bool shuffle = false;
};

}  // namespace Veltrane::Managers
