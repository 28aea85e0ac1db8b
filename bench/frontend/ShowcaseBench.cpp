// The desktop front end on this machine's software rasteriser (no display needed): frames of the
// showcase scene at 540x960 (frames per second, 99th-percentile frame time, allocations per frame
// on the game thread, with those the GL driver makes itself inside our GL calls counted apart, and
// in the whole process, the driver's threads included). Start-up is timed
// as a whole process in ProcessBench.cpp.
#include "platform/app/Engine.h"
#include "platform/app/window/GameWindow.h"
#include "platform/render/gl/RenderBackend.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr const char* kShowcase = "scenes/Showcase.scene";
constexpr int kWarmUpFrames = 30;
constexpr double kFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

struct Front {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::GameWindow> window;
};

// An engine with a hidden off-screen window showing the showcase; empty when GL 3.3 is missing.
Front Boot(std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Front f;
  engine::EngineOptions o;
  o.assetsRoot = VELTRANE_ASSETS_DIR;
  f.engine = std::make_unique<engine::Engine>(std::move(o));
  engine::WindowOptions wo;
  wo.hidden = true;
  f.window = engine::GameWindow::Open(*f.engine, wo, error);
  if (!f.window) return f;
  bench::NoteDriverModules();  // this context's driver, to count its allocations apart
  f.engine->scenes().buildList().Add(kShowcase);
  f.engine->scenes().LoadSceneNow(kShowcase);
  return f;
}

void Frame(Front& f) {
  f.window->PollEvents();
  f.engine->StepFrames(1, kFrameSeconds);
  f.window->Present();
  f.window->backend().Finish();  // count the GPU's work in the frame, as a vsync-less loop sees it
}

void BM_ShowcaseFrame(benchmark::State& state) {
  std::string error;
  Front f = Boot(error);
  if (!f.window) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) Frame(f);
  std::vector<double> ms;
  ms.reserve(100000);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    const auto start = Clock::now();
    Frame(f);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count() - allocations.DriverCount()) / frames;
  state.counters["driver_allocs_per_frame"] =
      static_cast<double>(allocations.DriverCount()) / frames;
  state.counters["process_allocs_per_frame"] =
      static_cast<double>(allocations.ProcessCount()) / frames;
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (double m : ms) total += m;
  state.counters["fps"] = total > 0 ? 1000.0 * frames / total : 0;
  state.counters["p99_ms"] =
      ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["width"] = f.window->drawableWidth();
  state.counters["height"] = f.window->drawableHeight();
  // The frames drew the showcase: the last one is not a single flat colour.
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!f.window->backend().ReadPixels(rgba, w, h) ||
      std::all_of(rgba.begin(), rgba.end(), [&](uint8_t v) { return v == rgba.front(); }))
    state.SkipWithError("the frame drew nothing");
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
