// The hex-tile board in play: frames with the board at rest (tile detector, background colours)
// and whole tile turns (tap, lift, turn, settle, truck probes, solved test), on the shipped
// seven-tile board booted through the real loop.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/app/Engine.h"
#include "platform/object/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxTurnFrames = 240;  // the lift, turn and settle take 0.85 s

struct StartWatch {
  bool started = false;
  void OnStart(EventArgs*) { started = true; }
};

// A copy of the shipped assets whose catalogue lists only the largest hex board.
class HexBoard {
 public:
  bool Open() {
    folder_ = (std::filesystem::temp_directory_path() / "veltrane-hexbench-XXXXXX").string();
    if (!mkdtemp(folder_.data())) return false;
    const std::filesystem::path root(folder_);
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
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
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
  std::string folder_;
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
  engine::Transform& root = board.board().transform();
  for (int i = 0; i < root.childCount(); ++i)
    if (const HexaTile* tile = root.GetChild(i)->gameObject().GetComponent<HexaTile>();
        tile && tile->up)
      state.SkipWithError("a tile moved on a board at rest");
  if (root.childCount() == 0) state.SkipWithError("the board has no tiles");
}
BENCHMARK(BM_HexBoardRestingFrame)->Unit(benchmark::kMicrosecond);

// Turns one tile again and again: the tap, then frames until the tile has settled (counted), and
// a check that it ends a sixth of a turn on. The tapped tile is one whose turns cannot solve the
// board (another tile stays away from home), so the level never ends under the benchmark.
void BM_HexTileTurn(benchmark::State& state) {
  HexBoard board;
  if (!board.Open()) {
    state.SkipWithError("the hex board did not load");
    return;
  }
  engine::Transform& root = board.board().transform();
  HexaTile* tile = nullptr;
  for (int i = 0; i < root.childCount() && !tile; ++i)
    for (int j = 0; j < root.childCount(); ++j)
      if (j != i && HexaSuffler::AngleFromHome(*root.GetChild(j)) > 1.f) {
        tile = root.GetChild(i)->gameObject().GetComponent<HexaTile>();
        break;
      }
  if (!tile) {
    state.SkipWithError("no tile of the board can turn without solving it");
    return;
  }
  int64_t frames = 0;
  bool turned = true;
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    const float before = tile->transform().localEulerAngles().y;
    board.Tap(tile->transform());
    frames += 2;
    if (!tile->up) turned = false;
    for (int i = 0; i < kMaxTurnFrames && tile->up; ++i, ++frames) board.Frame();
    const float turn = std::fmod(tile->transform().localEulerAngles().y - before + 360.f, 360.f);
    if (tile->up || std::fabs(turn - HexaTile::kTurnDegrees) > 0.5f) turned = false;
  }
  const double turns = static_cast<double>(state.iterations());
  state.counters["allocs/turn"] = static_cast<double>(allocations.Count()) / turns;
  state.counters["frames/turn"] = static_cast<double>(frames) / turns;
  if (!turned) state.SkipWithError("a tap did not turn the tile a sixth of a turn and settle it");
}
BENCHMARK(BM_HexTileTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
