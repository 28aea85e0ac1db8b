// The real game booted headless with an input scheme, a recorder of the input events on the bus,
// and a finger to press, drag and lift on the screen.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/EventTypes.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

// One input event as the bus carried it; `record` tells a reused argument record from new ones.
struct InputEvent {
  EventTypes type;
  float x, y, z;
  const void* record;
};

struct InputRecorder {
  std::vector<InputEvent> events;
  void Keep(EventTypes type, Veltrane::Managers::Events::EventArgs* args);
  void OnHoldStart(Veltrane::Managers::Events::EventArgs* args) {
    Keep(EventTypes::OnHoldStart, args);
  }
  void OnStationary(Veltrane::Managers::Events::EventArgs* args) {
    Keep(EventTypes::OnStationary, args);
  }
  void OnHoldFinish(Veltrane::Managers::Events::EventArgs* args) {
    Keep(EventTypes::OnHoldFinish, args);
  }
};

class GameInputTest : public GameTest {
 protected:
  // A one-level catalogue and the input scheme, then the boot; waits until the level is loaded
  // and the loader has left, and records the input events from then on.
  Veltrane::Managers::MainManager* BootWith(const std::string& controllerType);
  // The same with the catalogue the test has written.
  Veltrane::Managers::MainManager* BootGame(const std::string& controllerType);
  // Changes the shipped manager scene before the boot.
  template <class F>
  void EditManagerScene(F edit) {
    nlohmann::json doc = ManagerScene();
    edit(doc);
    Asset("scenes/ManagerScene.scene", doc.dump());
  }
  // The manager scene's object with this id.
  static nlohmann::json& ObjectById(nlohmann::json& doc, const std::string& id);

  void Press(engine::Vector2 p);
  void DragTo(engine::Vector2 p);
  void Lift(engine::Vector2 p);

  InputRecorder recorder;

 private:
  nlohmann::json ManagerScene() const;
};

}  // namespace testing_support
