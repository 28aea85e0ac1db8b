// The hex-tile board in play: frames with the board at rest (tile detector, background colours)
// and whole tile turns (tap, lift, turn, settle, truck probes, solved test), on the shipped
// seven-tile board booted through the real loop.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/hex/HexaSuffler.h"
#include "platform/app/Engine.h"
#include "platform/object/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTurnFrames = 54;  // a little over the 0.85 s sequence

struct StartWatch {
  bool started = false;
  void OnStart(EventArgs*) { started = true; }
};

// A copy of the shipped assets whose catalogue lists only the largest hex board.
class HexBoard {
 public:
  bool Open() {
    const std::filesystem::path& root = folder_.path();
    std::filesystem::copy(VELTRANE_ASSETS_DIR, root / "assets",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(root / "assets/data/HexLevelManager.asset",
                               root / "assets/data/LevelManager.asset",
                               std::filesystem::copy_options::overwrite_existing);
    store_ = std::make_unique<engine::PreferenceStore>(root / "data");
    engine::SetPrefs(store_.get());
    store_->SetInt("Level", 2);  // the third board: seven tiles, two trucks
    engine::EngineOptions options;
    options.assetsRoot = root / "assets";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine_->scenes().buildList().LoadFromFile("build.json");
    engine_->scenes().LoadSceneNow("ManagerScene");
    MainManager* root_manager = MainManager::Instance();
    Step(600, [&] { return root_manager->booted(); });
    root_manager->EventManager()->Register(
        EventTypes::LevelStart, EventHandler::Bind<&StartWatch::OnStart>(&watch_), false);
    Step(600, [&] { return watch_.started; });
    Step(120, [] { return false; });  // the loader leaves
    board_ = engine::FindObjectOfType<HexaSuffler>();
    return board_ != nullptr;
  }
  ~HexBoard() {
    engine_.reset();
    engine::SetPrefs(nullptr);
    store_.reset();
  }
  template <class F>
  void Step(int maxFrames, F done) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine_->StepFrames(1, kFrame);
  }
  void Frame() { engine_->StepFrames(1, kFrame); }
  void Tap(const engine::Transform& tile) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(tile.position());
    engine_->input().QueuePointerDown({p.x, p.y});
    Frame();
    engine_->input().QueuePointerUp({p.x, p.y});
    Frame();
  }
  HexaSuffler& board() { return *board_; }

 private:
  testing_support::TempFolder folder_{"veltrane-hexbench"};
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  StartWatch watch_;
  HexaSuffler* board_ = nullptr;
};

void BM_HexBoardRestingFrame(benchmark::State& state) {
  HexBoard board;
  if (!board.Open()) {
    state.SkipWithError("the hex board did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) board.Frame();
  const bench::AllocationScope allocations;
  for (auto _ : state) board.Frame();
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HexBoardRestingFrame)->Unit(benchmark::kMicrosecond);

void BM_HexTileTurn(benchmark::State& state) {
  HexBoard board;
  if (!board.Open()) {
    state.SkipWithError("the hex board did not load");
    return;
  }
  engine::Transform& root = board.board().transform();
  int next = 0;
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    board.Tap(*root.GetChild(next));
    next = (next + 1) % root.childCount();
    for (int i = 0; i < kTurnFrames; ++i) board.Frame();
  }
  state.counters["allocs/turn"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.counters["frames/turn"] = kTurnFrames + 2;
}
BENCHMARK(BM_HexTileTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
