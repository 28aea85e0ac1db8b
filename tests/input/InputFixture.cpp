/*
 * Boots the game under a chosen input scheme and plays a finger on it. BootWith adds a one-level
 * catalogue and hands over to BootGame, which subscribes the recorder only once loading is over,
 * so input events raised during the boot are not kept. Each finger helper queues one pointer event
 * and steps so that the game handles it before the test goes on.
 */
#include "input/InputFixture.h"

#include "core/events/EventManager.h"
#include "platform/app/Engine.h"

#include <fstream>
#include <stdexcept>

namespace testing_support {

using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::Vector3Args;

// A failed ASSERT_NE leaves only this function, so a bad event is reported but not stored. The
// stored pointer serves to compare identities and must not be read through later.
void InputRecorder::Keep(EventTypes type, Veltrane::Managers::Events::EventArgs* args) {
  auto* v = dynamic_cast<Vector3Args*>(args);
  ASSERT_NE(v, nullptr) << "an input event came without its vector";
  events.push_back({type, v->x, v->y, v->z, v});
}

Veltrane::Managers::MainManager* GameInputTest::BootWith(const std::string& controllerType) {
  TemplateCatalogue(1);
  return BootGame(controllerType);
}

Veltrane::Managers::MainManager* GameInputTest::BootGame(const std::string& controllerType) {
  Controller(controllerType);
  auto* root = Boot();
  // EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(StepUntil([&] {
    return watcher.loaded > 0 && watcher.loaderLeft > 0 &&
           !engine->scenes().GetSceneByName("LevelLoaderScene");
  }));
  auto* bus = root->EventManager();
  bus->Register(EventTypes::OnHoldStart, EventHandler::Bind<&InputRecorder::OnHoldStart>(&recorder),
                false);
  bus->RegisterOnStationary(EventHandler::Bind<&InputRecorder::OnStationary>(&recorder), false);
  bus->Register(EventTypes::OnHoldFinish,
                EventHandler::Bind<&InputRecorder::OnHoldFinish>(&recorder), false);
  return root;
}

nlohmann::json GameInputTest::ManagerScene() const {
  std::ifstream in(assets.path() / "scenes/ManagerScene.scene");
  return nlohmann::json::parse(in);
}

// The reference points into doc, so edits through it change the document, which must outlive it.
nlohmann::json& GameInputTest::ObjectById(nlohmann::json& doc, const std::string& id) {
  for (nlohmann::json& o : doc["objects"])
    if (o.value("id", "") == id) return o;
  throw std::invalid_argument("the manager scene has no object '" + id + "'");
}

void GameInputTest::Press(engine::Vector2 p) {
  engine->input().QueuePointerDown(p);
  Step();
}

void GameInputTest::DragTo(engine::Vector2 p) {
  engine->input().QueuePointerMove(p);
  Step();
}

void GameInputTest::Lift(engine::Vector2 p) {
  engine->input().QueuePointerUp(p);
  Step();
}

}  // namespace testing_support
