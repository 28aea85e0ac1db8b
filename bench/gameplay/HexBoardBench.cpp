// The hex-tile board in play, on the largest shipped board (47 tiles, 9 trucks, in kit form)
// booted through the real loop: a frame at rest (tile detector, camera bounds, background
// colours), a frame while a tile turns (tap, lift, turn, settle, dimming, truck probes, solved
// test), and a whole turn.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/hex/HexaSuffler.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/app/Engine.h"
#include "platform/object/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTurnFrames = 54;    // a little over the 0.85 s sequence
constexpr int kLargestBoard = 39;  // the last entry of the hex list: levels/hex/040.prefab
constexpr int kLargestTiles = 47;
constexpr int kMaxTurnFrames = 240;  // the lift, turn and settle take 0.85 s

struct StartWatch {
  bool started = false;
  void OnStart(EventArgs*) { started = true; }
};

// A copy of the shipped assets whose catalogue is the hex list, at its largest board.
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
    store_->SetInt("Level", kLargestBoard);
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
    return board_ != nullptr && board_->transform().childCount() == kLargestTiles;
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
  void Press(const engine::Transform& tile) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(tile.position());
    engine_->input().QueuePointerDown({p.x, p.y});
  }
  void Release(const engine::Transform& tile) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(tile.position());
    engine_->input().QueuePointerUp({p.x, p.y});
  }
  void Tap(const engine::Transform& tile) {
    Press(tile);
    Frame();
    Release(tile);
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
  engine::Transform& root = board.board().transform();
  for (int i = 0; i < root.childCount(); ++i)
    if (const HexaTile* tile = root.GetChild(i)->gameObject().GetComponent<HexaTile>();
        tile && tile->up)
      state.SkipWithError("a tile moved on a board at rest");
  if (root.childCount() == 0) state.SkipWithError("the board has no tiles");
}
BENCHMARK(BM_HexBoardRestingFrame)->Unit(benchmark::kMicrosecond);

// Whole degrees of a tile's yaw, 0..359.
int Yaw(const engine::Transform& tile) {
  return static_cast<int>(std::lround(tile.localEulerAngles().y + 360.0)) % 360;
}

// One frame per iteration, every frame part of a turn: a tap every kTurnFrames + 2 frames, the
// turned tile checked once its sequence is over.
void BM_HexBoardTurningFrame(benchmark::State& state) {
  HexBoard board;
  if (!board.Open()) {
    state.SkipWithError("the hex board did not load");
    return;
  }
  engine::Transform& root = board.board().transform();
  constexpr int kCycle = kTurnFrames + 2;
  int frame = 0, next = 0, turns = 0, startYaw = 0;
  engine::Transform* tile = nullptr;
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    if (frame == 0) {
      tile = root.GetChild(next);
      next = (next + 1) % root.childCount();
      startYaw = Yaw(*tile);
      board.Press(*tile);
    } else if (frame == 1) {
      board.Release(*tile);
    }
    board.Frame();
    if (++frame == kCycle) {
      frame = 0;
      if (Yaw(*tile) != (startYaw + 60) % 360) {
        state.SkipWithError("a tapped tile did not turn by 60 degrees");
        return;
      }
      ++turns;
    }
  }
  if (turns == 0 && state.iterations() >= kCycle) state.SkipWithError("no turn was completed");
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.counters["turns"] = turns;
}
BENCHMARK(BM_HexBoardTurningFrame)->Unit(benchmark::kMicrosecond);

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
