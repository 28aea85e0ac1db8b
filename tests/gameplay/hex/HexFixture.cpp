/*
 * Boots the game and builds hex boards from code for the tests. The event log is attached only
 * after the first level is up, so it starts without the events of the boot. The builders share one
 * tile layer between tiles, probes and the tap detector, which is what lets rays and taps find the
 * tiles. Objects go into the current scene, and the callers get plain pointers that end with those
 * objects.
 */
#include "gameplay/hex/HexFixture.h"

#include "core/events/EventManager.h"
#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/RayDetector.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HexPrism.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace hex_testing {

using Veltrane::Managers::Events::EventHandler;

int EventLog::Count(const std::string& name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// The catalogue has to be in place before the boot; with false, the one already there is used. A
// failed wait leaves only this function, so the test itself runs on without any listeners.
void HexTest::BootGame(bool placeholderLevels) {
  if (placeholderLevels) TemplateCatalogue(3);
  auto* bus = Boot()->EventManager();
  ASSERT_TRUE(WaitForLevel());
  // The handlers point into the fixture's own log, which therefore has to stay alive while the bus
  // can still raise these events.
  bus->Register(EventTypes::Blackout, EventHandler::Bind<&EventLog::Blackout>(&log), false);
  bus->Register(EventTypes::Colorize, EventHandler::Bind<&EventLog::Colorize>(&log), false);
  bus->Register(EventTypes::CheckWays, EventHandler::Bind<&EventLog::CheckWays>(&log), false);
  bus->Register(EventTypes::CheckWin, EventHandler::Bind<&EventLog::CheckWin>(&log), false);
  bus->Register(EventTypes::LevelSuccess, EventHandler::Bind<&EventLog::LevelSuccess>(&log), false);
}

// Passing false keeps the placeholder levels from replacing the catalogue set just before.
void HexTest::PlayTemplate(const std::string& assetPath) {
  CatalogueOf(assetPath);
  BootGame(false);
}

TileDetector* HexTest::MakeDetector(float orthographicSize) {
  engine::GameObject* go = engine::GameObject::Create("Board Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 10, 0});
  // A pitch of 90 degrees turns the view from level to straight down, from 10 units above the
  // board.
  go->transform().SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = orthographicSize;
  auto* detector = go->AddComponent<TileDetector>();
  detector->layerMask = engine::LayerMask::GetMask(kTileLayer);
  return detector;
}

HexaTile* HexTest::MakeTile(const engine::Vector3& position, float yaw,
                            engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create("Tile");
  go->SetActive(false);  // wakes once its collider has its shape
  go->SetLayer(kTileLayer);
  // Position and yaw are set after parenting and count relative to the parent, or to the world
  // when there is none. Under an inactive parent the tile stays asleep until that parent is
  // switched on.
  if (parent) go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles({0, yaw, 0});
  go->AddComponent<engine::ConvexHullCollider>()->SetPoints(
      engine::HexPrismPoints(kTileRadius, kTileHeight));
  go->AddComponent<GridContainer>();
  go->AddComponent<RayDetector>()->raycastLayerMask = engine::LayerMask::GetMask(kTileLayer);
  auto* tile = go->AddComponent<HexaTile>();
  go->SetActive(true);
  return tile;
}

engine::GameObject* HexTest::MakeGaps() {
  engine::GameObject* go = engine::GameObject::Create("Gaps");
  go->SetTag("Empty");
  // The box is 0.2 high and centred at -0.6, so its top lies at -0.5, below tiles placed at height
  // 0.
  go->transform().SetPosition({0, -0.6f, 0});
  go->AddComponent<engine::BoxCollider>()->SetSize({40, 0.2f, 40});
  return go;
}

engine::GameObject* HexTest::PutTruck(HexaTile* tile, float yaw) {
  engine::GameObject* truck = engine::GameObject::Create("Truck");
  truck->transform().SetParent(&tile->transform(), false);
  truck->transform().SetLocalEulerAngles({0, yaw, 0});
  // The slot is filled by hand, as parenting alone does not set it. A second call points the slot
  // at the new truck but leaves the first one on the tile.
  tile->GetComponent<GridContainer>()->activetruck = truck;
  return truck;
}

void HexTest::PressNextButton() {
  engine::GameObject* next = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
      if (b->gameObject().name() == "NextButton") next = &b->gameObject();
    return next != nullptr;
  }));
  StepSeconds(0.5f);  // the panel's fade-in
  // The counts are cleared before the tap, so a following WaitForLevel cannot be satisfied by the
  // level that was just won.
  watcher.started = 0;
  watcher.loaderLeft = 0;
  TapScreen(engine::RectOf(*next)->worldRect().center());
}

float HexTest::Yaw(const HexaTile* tile) {
  // Turns -120 into 240 and 480 into 120. Adding comes first because a tiny negative angle plus
  // 360 can round to exactly 360, which the second loop then brings to 0.
  float y = tile->transform().eulerAngles().y;
  while (y < 0.f) y += 360.f;
  while (y >= 360.f) y -= 360.f;
  return y;
}

}  // namespace hex_testing
