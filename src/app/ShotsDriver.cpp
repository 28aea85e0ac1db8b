#include "app/ShotsDriver.h"

#include "app/BoardMoves.h"
#include "bot/Finger.h"
#include "bot/HexLevelPlayer.h"
#include "bot/LevelPlayer.h"
#include "bot/PressPoint.h"
#include "cars/CarLevelReader.h"
#include "cars/TapRules.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/cars/VehicleController.h"
#include "gameplay/hex/TileDetector.h"
#include "levels/LevelLoopWatch.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/gl/RenderBackend.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrane::app {

namespace fs = std::filesystem;
using Veltrane::Managers::MainManager;
using Veltrane::Managers::MenuManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxWaitFrames = 1800;  // 30 s of game time: far beyond any wait of the script
constexpr const char* kCatalogue = "data/LevelManager.asset";
constexpr const char* kHexFolder = "levels/hex";
// Moments of the script, in seconds of frames stepped.
constexpr double kIrisHalfOpen = 0.5;     // of its open width: the boot picture
constexpr double kSettle = 0.6;           // for the HUD's fade and the cars to come to rest
constexpr double kMidDrive = 0.3;         // after the tap on a car that drives off
constexpr double kAfterCrash = 3.0 / 60;  // the bump and its effect just begun
constexpr double kRollBack = 2.5;         // for a crashed car to be back where it parked
constexpr double kResultShown = 1.6;      // after a result panel is up: count-up and stars done
constexpr double kSettingsShown = 0.6;    // fade-in and the time scale eased to 0

class Shooter {
 public:
  Shooter(engine::Engine& engine, engine::GameWindow& window, fs::path folder, bool thumbnails)
      : engine_(engine),
        window_(window),
        folder_(std::move(folder)),
        thumbnails_(thumbnails),
        finger_(engine) {}

  void Run();

 private:
  // --- frames ---
  void Frame() {
    window_.PollEvents();
    engine_.StepFrames(1, kFrame);
    window_.Present();
    finger_.AfterFrame();
  }
  void Seconds(double seconds) {
    for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) Frame();
  }
  void Until(const std::function<bool()>& done, const char* what) {
    for (int i = 0; i < kMaxWaitFrames; ++i) {
      if (done()) return;
      Frame();
    }
    throw std::runtime_error(std::string("shots: gave up waiting for ") + what);
  }
  // Taps the screen point with the finger, a frame for the press and one for the release.
  void Tap(engine::Vector2 at) {
    finger_.Tap(at);
    Until([&] { return !finger_.busy(); }, "a tap");
  }

  // --- the game ---
  MenuManager& Menu() const { return *MainManager::Instance()->MenuManager(); }
  bool IrisOpen() const { return Menu().loadingPanel->looneyToons->fullyOpen(); }
  // A new level in place and started, the loader gone, the iris open and the HUD faded in.
  void WaitForLevel();
  void PressButton(const char* name);
  std::string LevelFile() const;
  // Taps `car`, then waits until it has left the board.
  void DriveOff(VehicleController& car);
  // Plays the hex level in play as the bot does, every tile turned home.
  void PlayHexLevel();

  // --- pictures ---
  void Shot(const std::string& name);

  engine::Engine& engine_;
  engine::GameWindow& window_;
  fs::path folder_;
  bool thumbnails_;
  bot::Finger finger_;
  std::optional<Veltrane::Managers::LevelLoopWatch> watch_;  // from the boot on
  size_t taken_ = 0;
};

void Shooter::WaitForLevel() {
  Until([&] { return watch_->LevelInPlay(engine_); }, "the level to start");
  Until([&] { return IrisOpen() && Menu().gamePanel->shown(); }, "the iris to open");
  watch_->Clear();
  Seconds(kSettle);
}

void Shooter::PressButton(const char* name) {
  for (auto* rect : engine::FindObjectsOfType<engine::RectTransform>(false)) {
    if (rect->gameObject().name() != name) continue;
    const engine::Rect r = rect->worldRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    return;
  }
  throw std::runtime_error(std::string("shots: no button named ") + name + " on screen");
}

std::string Shooter::LevelFile() const {
  auto catalogue = engine_.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
  const int32_t entry = catalogue->selectedEntry();
  if (entry < 0) throw std::runtime_error("shots: no level has been loaded");
  return catalogue->levelPrefabs.at(static_cast<size_t>(entry)).path();
}

void Shooter::DriveOff(VehicleController& car) {
  Tap(bot::PressPoint(car));
  Until([&] { return !car.gameObject().activeSelf(); }, "a car to leave the board");
}

void Shooter::PlayHexLevel() {
  const bot::LevelInPlay level{engine_, MainManager::Instance()->LastLoadedScenePrefab(),
                               LevelFile()};
  bot::HexLevelPlayer player;
  if (const std::string wrong = player.Begin(level); !wrong.empty())
    throw std::runtime_error("shots: the hex level cannot be played: " + wrong);
  // The player looks at the board after every frame and taps when a tap is due, as in the bot's
  // run; it stops by itself once every tap is made, or at a tile that does not settle in time.
  for (player.AfterFrame(finger_); !player.stuck(); player.AfterFrame(finger_)) Frame();
  if (!player.faults().empty()) throw std::runtime_error("shots: " + player.faults().front());
}

void Shooter::Shot(const std::string& name) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!window_.backend().ReadPixels(rgba, w, h))
    throw std::runtime_error("shots: no frame was drawn for " + name);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no alpha
  if (thumbnails_) {
    // Half size, each pixel the mean of four: small files for the README's gallery.
    const int tw = w / 2, th = h / 2;
    std::vector<uint8_t> half(static_cast<size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x)
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int px, int py) {
            return static_cast<int>(rgba[(static_cast<size_t>(py) * w + px) * 4 + c]);
          };
          const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                          at(2 * x + 1, 2 * y + 1);
          half[(static_cast<size_t>(y) * tw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
    rgba.swap(half);
    w = tw;
    h = th;
  }
  const std::string expected = ShotNames().at(taken_);
  if (name != expected)
    throw std::logic_error("shots: took " + name + " where " + expected + " was due");
  const fs::path file = folder_ / (name + ".png");
  if (!engine::WritePng(file.string(), rgba.data(), w, h))
    throw std::runtime_error("shots: cannot write '" + file.string() + "'");
  ++taken_;
  engine::log::Info("shots: wrote " + file.string());
}

void Shooter::Run() {
  MainManager* root = MainManager::Instance();
  Until([&] { return root->booted(); }, "the boot");
  watch_.emplace(*root->EventManager());

  // The boot: the first level showing through the opening iris.
  Until(
      [&] {
        const LooneyToonsScript& iris = *Menu().loadingPanel->looneyToons;
        return watch_->loaderLeft &&
               iris.looneyToonsTransition->sizeDelta().x >= kIrisHalfOpen * iris.openWidth();
      },
      "the iris to open on the first level");
  Shot("01-boot");
  WaitForLevel();
  Shot("02-car-level");

  // A car that drives off, then one that bumps into another and rolls back.
  {
    CarBoard board(engine_, LevelFile());
    VehicleController* free = board.FirstThat(cartools::TapOutcome::Escapes);
    if (!free) throw std::runtime_error("shots: no car of the level can leave");
    Tap(bot::PressPoint(*free));
    Seconds(kMidDrive);
    Shot("03-car-driving");
    Until([&] { return !free->gameObject().activeSelf(); }, "the car to leave the board");

    VehicleController* crashing = board.FirstThat(cartools::TapOutcome::Crashes);
    if (!crashing) throw std::runtime_error("shots: no car of the level crashes");
    Tap(bot::PressPoint(*crashing));
    Until([&] { return crashing->standing(); }, "the car to bump into another");
    Seconds(kAfterCrash);
    Shot("04-car-crash");
    Seconds(kRollBack);

    // The rest of the board in an order where every car leaves: the win panel.
    while (VehicleController* next = board.FirstThat(cartools::TapOutcome::Escapes))
      DriveOff(*next);
    Until([&] { return Menu().successPanel->shown(); }, "the win panel");
    Seconds(kResultShown);
    Shot("05-win");
  }

  // The next level, played badly until the moves run out: the fail panel.
  PressButton("NextButton");
  WaitForLevel();
  {
    CarBoard board(engine_, LevelFile());
    while (!Menu().gameOver) {
      VehicleController* wrong = board.FirstThat(cartools::TapOutcome::Crashes);
      if (!wrong) wrong = board.FirstThat(cartools::TapOutcome::Reverses);
      if (!wrong) throw std::runtime_error("shots: no wrong tap on the second level");
      Tap(bot::PressPoint(*wrong));
      Seconds(kRollBack);
    }
    Until([&] { return Menu().failPanel->shown(); }, "the fail panel");
    Seconds(kResultShown);
    Shot("06-fail");
  }

  // The same level again, with the settings open over it.
  PressButton("RestartButton");
  WaitForLevel();
  PressButton("SettingsButton");
  Seconds(kSettingsShown);
  Shot("07-settings");

  // A hex level: the first of the catalogue, or while the catalogue holds none the first hex
  // template, put in the catalogue's place for the rest of the run. The settings' restart then
  // loads it through the game's own loop.
  auto catalogue = engine_.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
  engine::LazyAssetRef<engine::Prefab> hex;
  for (const auto& level : catalogue->levelPrefabs)
    if (level.path().rfind(std::string(kHexFolder) + "/", 0) == 0) {
      hex = level;
      break;
    }
  if (!hex) {
    const std::vector<std::string> templates = engine_.assets().List(kHexFolder, ".prefab");
    if (templates.empty()) throw std::runtime_error("shots: no hex level in assets/levels/hex");
    hex = engine::LazyAssetRef<engine::Prefab>(templates.front());
  }
  catalogue->levelPrefabs = {hex};
  PressButton("RestartLevelButton");
  WaitForLevel();
  if (!TileDetector::Instance()) throw std::runtime_error("shots: the hex level did not load");
  Shot("08-hex-level");
  PlayHexLevel();
  Until([&] { return Menu().successPanel->shown(); }, "the hex win panel");
  Seconds(kResultShown);
  Shot("09-hex-win");
  watch_.reset();
}

// The catalogue entry the car pictures show: the first car level with a handful of cars, one that
// can leave at once and one that bumps into another, so the board, a drive and a crash read well.
int32_t ShowcaseCarEntry(engine::Engine& engine) {
  constexpr size_t kFewestCars = 6;
  auto catalogue = engine.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
  for (size_t i = 0; i < catalogue->levelPrefabs.size(); ++i) {
    const std::string path = catalogue->levelPrefabs[i].path();
    if (path.rfind("levels/cars/", 0) != 0) continue;
    const cartools::CarLevelModel model = cartools::LoadCarLevel(
        engine.assets().Resolve(path).string(), engine.assets().root().string());
    const cartools::TapRules rules(model);
    if (rules.carCount() < kFewestCars) continue;
    const cartools::CarSet all = cartools::AllCars(rules.carCount());
    bool leaves = false, crashes = false;
    for (size_t car = 0; car < rules.carCount(); ++car) {
      const cartools::TapOutcome outcome = rules.Tap(all, static_cast<int>(car));
      leaves = leaves || outcome == cartools::TapOutcome::Escapes;
      crashes = crashes || outcome == cartools::TapOutcome::Crashes;
    }
    if (leaves && crashes) return static_cast<int32_t>(i);
  }
  throw std::runtime_error(
      "shots: no car level of the catalogue has a car that leaves and one "
      "that crashes");
}

}  // namespace

const std::vector<std::string>& ShotNames() {
  static const std::vector<std::string> names{"01-boot",      "02-car-level", "03-car-driving",
                                              "04-car-crash", "05-win",       "06-fail",
                                              "07-settings",  "08-hex-level", "09-hex-win"};
  return names;
}

int RunShots(engine::Engine& engine, const std::string& folder, bool thumbnails, int width,
             int height) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    engine::log::Error("shots: cannot make the folder '" + folder + "': " + ec.message());
    return 1;
  }
  // A fresh store plays the catalogue in its own order, so the counter picks the entry.
  engine::Prefs().SetInt("Level", ShowcaseCarEntry(engine));
  engine::WindowOptions wo;
  if (width > 0 && height > 0) {
    wo.width = width;
    wo.height = height;
  }
  wo.hidden = true;
  wo.offscreen = engine::WindowOptions::Offscreen::Always;
  std::string error;
  auto window = engine::GameWindow::Open(engine, wo, error);
  if (!window) {
    engine::log::Error(error);
    return 2;
  }
  try {
    Shooter(engine, *window, folder, thumbnails).Run();
  } catch (const std::exception& e) {
    engine::log::Error(e.what());
    return 1;
  }
  engine::log::Info("shots: " + std::to_string(ShotNames().size()) + " pictures in " + folder);
  return 0;
}

}  // namespace veltrane::app
