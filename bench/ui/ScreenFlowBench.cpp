// Frames of the screen overlay at work in the booted manager scene: a panel fading (its routine
// resumed every frame) and the iris opening (a real-time tween), with heap allocations per frame.
#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "support/AllocationCounter.h"
#include "support/BootedGame.h"
#include "ui/MenuManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Veltrane::Managers::MainManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 240;  // the boot, the first level and the iris's first opening

// Runs `body` on the booted game once the first level is in place and the iris has opened.
void WithSettledGame(
    benchmark::State& state,
    const std::function<void(engine::Engine&, Veltrane::Managers::MenuManager&)>& body) {
  bench::WithBootedGame(state, [&](engine::Engine& e, MainManager& root) {
    e.StepFrames(kSettleFrames, kFrame);
    body(e, *root.MenuManager());
  });
}

void BM_PanelFadeFrame(benchmark::State& state) {
  WithSettledGame(state, [&](engine::Engine& e, Veltrane::Managers::MenuManager& menu) {
    Veltrane::Managers::Menu::PanelManager& panel = *menu.FailPanel();
    uint64_t allocations = 0;
    int64_t frames = 0;
    uint64_t endAllocations = 0;  // in the frames where a fade ends (and switches the panel)
    int64_t ends = 0;
    for (auto _ : state) {
      if (!panel.gameObject().activeSelf() || panel.canvasGroup->alpha() >= 1.f) {
        state.PauseTiming();
        if (panel.gameObject().activeSelf())
          panel.Disappear();
        else
          panel.Appear(nullptr);
        state.ResumeTiming();
      }
      const bool wasActive = panel.gameObject().activeSelf();
      const bool wasInteractive = panel.canvasGroup->interactable();
      bench::AllocationScope scope;
      e.StepFrames(1, kFrame);
      const uint64_t count = scope.Count();
      if (wasActive != panel.gameObject().activeSelf() ||
          wasInteractive != panel.canvasGroup->interactable()) {
        endAllocations += count;
        ++ends;
      } else {
        allocations += count;
        ++frames;
      }
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs/end"] =
        ends ? static_cast<double>(endAllocations) / static_cast<double>(ends) : 0.0;
    state.counters["fades"] = static_cast<double>(ends);
    if (state.iterations() > 200 && ends == 0) state.SkipWithError("no fade came to its end");
  });
}
BENCHMARK(BM_PanelFadeFrame)->Unit(benchmark::kMicrosecond);

void BM_IrisOpeningFrame(benchmark::State& state) {
  WithSettledGame(state, [&](engine::Engine& e, Veltrane::Managers::MenuManager& menu) {
    LooneyToonsScript& iris = *menu.loadingPanel->looneyToons;
    engine::RectTransform& rect = *iris.looneyToonsTransition;
    uint64_t allocations = 0;
    int64_t frames = 0;
    float narrowest = 1e9f, widest = -1e9f;
    for (auto _ : state) {
      narrowest = std::min(narrowest, rect.sizeDelta().x);
      widest = std::max(widest, rect.sizeDelta().x);
      if (!iris.currentTween().IsActive()) {
        state.PauseTiming();
        rect.SetSizeDelta({0.f, rect.sizeDelta().y});
        iris.OpenTheCircle(0.5f);
        state.ResumeTiming();
      }
      bench::AllocationScope scope;
      e.StepFrames(1, kFrame);
      allocations += scope.Count();
      ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (state.iterations() > 10 && !(widest > narrowest))
      state.SkipWithError("the iris did not open");
  });
}
BENCHMARK(BM_IrisOpeningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
