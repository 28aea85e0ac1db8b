#include "app/web/BrowserLoop.h"

#include "app/WindowedLoop.h"
#include "core/MainManager.h"
#include "core/events/EventHandler.h"
#include "core/events/EventManager.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

namespace veltrane::app {
namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

// Saves the data folder to the browser's storage after every frame on which a level ended, so a
// reload or a closed tab keeps the counter, the order and the coins of the level just played.
class LevelEndSaver {
 public:
  // Joins the game's bus once the manager scene has one.
  void TryJoin() {
    if (bus_) return;
    MainManager* root = engine::FindObjectOfType<MainManager>();
    if (!root || !root->EventManager()) return;
    bus_ = root->EventManager();
    for (EventTypes type : kLevelEnds)
      bus_->Register(type, EventHandler::Bind<&LevelEndSaver::OnLevelEnd>(this), false);
  }
  void AfterFrame() {
    if (!ended_) return;
    ended_ = false;
    engine::web::SaveDataFolder();
  }

 private:
  static constexpr EventTypes kLevelEnds[] = {EventTypes::LevelSuccess, EventTypes::LevelFail,
                                              EventTypes::LevelFinish};
  // The game's own handlers write the progress during the same raise; the save waits for the
  // frame's end.
  void OnLevelEnd(EventArgs*) { ended_ = true; }

  Veltrane::Managers::Events::EventManager* bus_ = nullptr;
  bool ended_ = false;
};

struct BrowserRun {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<WindowedLoop> loop;
  LevelEndSaver saver;
};

// JavaScript inside: left as written.
// clang-format off
EM_JS(void, veltrane_page_first_frame, (), {
  if (Module.veltraneFirstFrame) Module.veltraneFirstFrame();
});
// clang-format on

void Frame(void* data) {
  auto& run = *static_cast<BrowserRun*>(data);
  run.saver.TryJoin();
  const bool goOn = run.loop->Step();
  run.saver.AfterFrame();
  if (run.loop->framesRun() == 1) veltrane_page_first_frame();
  if (!goOn) {
    engine::log::Info("the game has stopped (exit code " + std::to_string(run.loop->exitCode()) +
                      ")");
    engine::web::SaveDataFolder();
    emscripten_cancel_main_loop();
  }
}

}  // namespace

int RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<WindowedLoop> loop) {
  engine::web::InstallBrowserServices();
  // Never destroyed: the page ends the program. Nothing of the game may live on the stack below
  // this call, which returns to main() and from there to the page.
  static BrowserRun* run = new BrowserRun{std::move(engine), std::move(loop), {}};
  // 0 frames per second: one call per animation frame, paced by the browser. No simulated endless
  // loop: its unwinding hands the stack back while objects on it are still in use.
  emscripten_set_main_loop_arg(&Frame, run, 0, false);
  return 0;
}

}  // namespace veltrane::app
