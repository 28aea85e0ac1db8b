// A headless engine with one scene built from the objects a test gives, stepped in quarter
// seconds (exact in binary, so whole seconds of game time land exactly).
#pragma once

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <string>

namespace testing_support {

class EffectsTest : public EngineTest {
 protected:
  static constexpr double kStep = 0.25;

  // Loads a scene whose "objects" array is `objects` and runs its first frame.
  void Load(const std::string& objects) {
    Asset("scenes/Effects.scene", R"({ "objects": [ )" + objects + " ] }");
    engine->scenes().buildList().Add("scenes/Effects.scene");
    engine->scenes().LoadSceneNow("Effects");
  }
  // Runs frames until game time has advanced by `seconds` (a multiple of kStep).
  void Run(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5), kStep); }

  template <class T>
  T& Find() {
    T* found = engine::FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

}  // namespace testing_support
