/*
 * Runs the real game under test control. The asset helpers write into a private copy of the
 * shipped assets, StartEngine opens an engine on that copy, and Boot loads the manager scene and
 * puts the watcher on the event bus. WaitForLevel and PlayLevel then go by the watcher's counters
 * while Step advances the frames. Extra scenes must be added before StartEngine, which passes them
 * to the build list once. Preferences are reached through a global pointer, so the store is set
 * before the engine exists and freed after it.
 */
#include "support/GameFixture.h"

#include "core/events/EventManager.h"
#include "core/events/EventRunner.h"
#include "platform/data/AssetDatabase.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>

namespace testing_support {

using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventRunner;

namespace {
constexpr const char* kCatalogue = "data/LevelManager.asset";

// The entries are JSON already joined with commas and go into one of two lists: "Prefab" fills
// levelPrefabs and leaves scenes empty, and any other kind does the reverse. Nothing is escaped,
// so paths must not contain quotes or backslashes.
std::string CatalogueText(const std::string& kind, const std::string& entries, int loopStart,
                          bool shuffle) {
  const bool prefab = kind == "Prefab";
  return std::string("{ \"type\": \"LevelManager\", \"levelType\": \"") + kind + "\", " +
         "\"levelPrefabs\": [" + (prefab ? entries : "") + "], " +
         "\"prefabLevelScene\": { \"scenePath\": \"scenes/LevelScene.scene\" }, " +
         "\"scenes\": [" + (prefab ? "" : entries) + "], " +
         "\"useManagerSceneLightingSettings\": false, \"isRandomAfterFinish\": " +
         (shuffle ? "true" : "false") + ", \"loopStartIndex\": " + std::to_string(loopStart) + " }";
}
}  // namespace

void LoopWatcher::OnLevelStart(Veltrane::Managers::Events::EventArgs* args) {
  ++started;
  // A start without IntArgs, or with null, still counts but adds no value, so startValues can be
  // shorter than started.
  if (auto* value = dynamic_cast<Veltrane::Managers::Events::IntArgs*>(args))
    startValues.push_back(value->value);
}

// The engine is not started here, which leaves the test free to write its overrides first.
void GameTest::SetUp() {
  std::filesystem::copy(
      VELTRANE_ASSETS_DIR, assets.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  store = std::make_unique<engine::PreferenceStore>(data.path());
  engine::SetPrefs(store.get());
}

void GameTest::TearDown() {
  // The engine goes first, while the preferences it may use still exist. The global pointer is
  // then cleared before the store behind it is freed.
  engine.reset();
  engine::SetPrefs(nullptr);
  store.reset();
}

void GameTest::TemplateCatalogue(int count, int loopStart, bool shuffle) {
  std::string entries;
  for (int i = 0; i < count; ++i) {
    const std::string path = "levels/test/" + std::to_string(i) + ".prefab";
    Asset(path, "{ \"objects\": [ { \"id\": \"root\", \"name\": \"Level " + std::to_string(i) +
                    "\", \"components\": [ { \"type\": \"LevelPrefab\" } ] } ] }");
    // The comma goes before every entry but the first, so a count of 2 gives two entries with one
    // comma between them, and 0 gives an empty list.
    entries += (i ? ", " : "") + std::string("{ \"asset\": \"") + path + "\" }";
  }
  Asset(kCatalogue, CatalogueText("Prefab", entries, loopStart, shuffle));
}

void GameTest::CatalogueOf(const std::string& assetPath) {
  Asset(kCatalogue, CatalogueText("Prefab", "{ \"asset\": \"" + assetPath + "\" }", 0, false));
}

void GameTest::SceneCatalogue(int count, int loopStart, bool shuffle) {
  std::string entries;
  for (int i = 0; i < count; ++i) {
    const std::string path = "scenes/levels/Level" + std::to_string(i) + ".scene";
    ExtraScene(path, "{ \"objects\": [ { \"id\": \"root\", \"name\": \"Level " + std::to_string(i) +
                         "\" } ] }");
    entries += (i ? ", " : "") + std::string("{ \"scenePath\": \"") + path + "\" }";
  }
  Asset(kCatalogue, CatalogueText("Scene", entries, loopStart, shuffle));
}

void GameTest::Controller(const std::string& controllerType) {
  Asset("data/EditorGameSettings.asset",
        "{ \"type\": \"EditorGameSettings\", \"controllerType\": \"" + controllerType + "\" }");
}

void GameTest::ExtraScene(const std::string& path, const std::string& content) {
  Asset(path, content);
  // Remembered for StartEngine. With an engine already running, the file is written but that
  // engine's build list does not gain it.
  extraScenes.push_back(path);
}

void GameTest::StartEngine() {
  engine::EngineOptions o;
  o.assetsRoot = assets.path();
  engine = std::make_unique<engine::Engine>(std::move(o));
  engine->scenes().buildList().LoadFromFile("build.json");
  for (const std::string& path : extraScenes) engine->scenes().buildList().Add(path);
}

// Starts the engine without booting it, so that recording is on before the first game event.
void GameTest::RecordSdk() {
  if (!engine) StartEngine();
  engine->Get<engine::PublisherSdk>().SetRecording(true);
}

Veltrane::Managers::MainManager* GameTest::Boot() {
  if (!engine) StartEngine();
  engine->scenes().LoadSceneNow("ManagerScene");
  auto* root = Veltrane::Managers::MainManager::Instance();
  // Registration waits for the boot so that the watcher comes after the handlers added during it.
  // Events raised earlier are therefore not counted. The handlers keep the watcher's address, so
  // it can be reset in place but must outlive the engine.
  EXPECT_TRUE(StepUntil([&] { return root->booted(); }));
  auto* bus = root->EventManager();
  bus->Register(EventTypes::LevelLoaded, EventHandler::Bind<&LoopWatcher::OnLevelLoaded>(&watcher),
                false);
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&LoopWatcher::OnLevelStart>(&watcher),
                false);
  bus->Register(EventTypes::LoadSceneFinish,
                EventHandler::Bind<&LoopWatcher::OnLoadSceneFinish>(&watcher), false);
  return root;
}

void GameTest::TapScreen(const engine::Vector2& screen) {
  engine->input().QueuePointerDown(screen);
  Step();
  engine->input().QueuePointerUp(screen);
  Step();
}

void GameTest::TapWorld(const engine::Vector3& world) {
  // Needs a main camera in the loaded scenes. The depth in z is dropped, as a tap has none.
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  TapScreen({screen.x, screen.y});
}

void GameTest::Tap(const engine::GameObject& element) {
  // The element must have a RectTransform, whose world rect is used as screen coordinates: x 100
  // and width 40 give a tap at 120.
  const engine::Rect r = engine::RectOf(element)->worldRect();
  TapScreen({r.x + r.width / 2, r.y + r.height / 2});
}

bool GameTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each step, so one that already holds costs no frame. The
  // default 600 frames of 1/60 s make ten seconds of game time.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  ADD_FAILURE() << "gave up after " << maxFrames << " frames";
  return false;
}

bool GameTest::WaitForLevel() {
  return StepUntil([&] {
    // The events alone are not enough: the loader scene must also be gone from the loaded scenes.
    return watcher.started > 0 && watcher.loaderLeft > 0 &&
           !engine->scenes().GetSceneByName("LevelLoaderScene");
  });
}

int GameTest::PlayLevel() {
  if (!WaitForLevel()) return -1;
  // Read before the win, because LevelSuccess advances the level counter and the selection may
  // follow it.
  const int entry = Catalogue().selectedEntry();
  EventRunner::LevelSuccess();
  EventRunner::LevelFinish();
  // Zeroed so that this level's events cannot satisfy the next WaitForLevel. The loaded count and
  // startValues are kept and run on over all levels played.
  watcher.started = 0;
  watcher.loaderLeft = 0;
  return entry;
}

Veltrane::Managers::LevelManager& GameTest::Catalogue() {
  return *engine->assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
}

}  // namespace testing_support
