// UI costs on a HUD-sized canvas: building the draw list, a frame with a drag over the joystick,
// a ray test, and a full re-layout after a screen change. Allocations are counted per call.
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// Panels of rows, each row an icon and a label in a horizontal layout group.
constexpr int kPanels = 10;
constexpr int kRowsPerPanel = 8;
// Enough calls that a one-off allocation shows as only 0.001 per call.
constexpr int kCountedCalls = 1000;

// Both anchor corners get the same point, so the element hangs from one spot of its parent. A
// caller that wants it stretched must set the anchors again, as `Hud` does for "area".
GameObject* Element(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent->transform(), false);
  RectTransform& r = RequireRect(*go);
  r.SetAnchors(anchor, anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return go;
}

struct Hud {
  std::unique_ptr<Engine> engine;
  DynamicJoystick* stick = nullptr;
  // Counted by hand as objects are made: canvas, area, base and knob, then a panel and 8 rows of 3
  // each time round, so 4 + 10 * (1 + 8 * 3) = 254.
  int elements = 0;

  Hud() {
    // Set before the engine and canvas exist, so the first layout is already portrait.
    Screen::SetSize(1080, 1920);
    engine = std::make_unique<Engine>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* area = Element(canvas, "area", {0, 0}, {0, 0}, {0, 0});
    // Stretches the area over the whole canvas with no extra size, so its width follows the
    // screen; the resize benchmark relies on this.
    RectOf(*area)->SetAnchors({0, 0}, {1, 1});
    area->AddComponent<Image>()->SetColor(Color::Clear());
    GameObject* base = Element(area, "base", {0.5f, 0.5f}, {0, 0}, {200, 200});
    // The base, knob, panels, icons and labels all opt out of ray tests, which leaves the area as
    // the one graphic here still open to the pointer.
    base->AddComponent<Image>()->SetRaycastTarget(false);
    GameObject* knob = Element(base, "knob", {0.5f, 0.5f}, {0, 0}, {60, 60});
    knob->AddComponent<Image>()->SetRaycastTarget(false);
    stick = area->AddComponent<DynamicJoystick>();
    stick->background = RectOf(*base);
    stick->handle = RectOf(*knob);
    elements = 4;
    for (int p = 0; p < kPanels; ++p) {
      // Each panel is shifted by (10, -40) from the one before, from (60, -100) to (150, -460), so
      // the 400 by 600 panels overlap.
      GameObject* panel =
          Element(canvas, "panel", {0, 1}, {60.f + 10.f * p, -100.f - 40.f * p}, {400, 600});
      panel->AddComponent<Image>()->SetRaycastTarget(false);
      panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
      auto* column = panel->AddComponent<VerticalLayoutGroup>();
      // Rows, icons and labels are made with zero size; the layout groups are left to size them.
      column->childControlWidth = column->childControlHeight = true;
      ++elements;
      for (int r = 0; r < kRowsPerPanel; ++r) {
        GameObject* row = Element(panel, "row", {0, 0}, {0, 0}, {0, 0});
        auto* line = row->AddComponent<HorizontalLayoutGroup>();
        line->childControlWidth = line->childControlHeight = true;
        GameObject* icon = Element(row, "icon", {0, 0}, {0, 0}, {0, 0});
        icon->AddComponent<Image>()->SetRaycastTarget(false);
        icon->AddComponent<LayoutElement>()->preferredWidth = 64;
        GameObject* label = Element(row, "label", {0, 0}, {0, 0}, {0, 0});
        Text* t = label->AddComponent<Text>();
        // The tags make each label go through rich text; row 3 reads "Coins 300" with the number
        // coloured.
        t->SetText("<b>Coins</b> <color=#FFCC00>" + std::to_string(r * 100) + "</color>");
        t->SetRaycastTarget(false);
        elements += 3;
      }
    }
    engine->StepFrames(2);
  }
  // The screen size is static and outlives the engine, so it is put back for the next benchmark,
  // after the engine that used it is gone.
  ~Hud() {
    engine.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
};

void BM_UiBuildDrawList(benchmark::State& state) {
  Hud hud;
  UiSystem& ui = hud.engine->Get<UiSystem>();
  ui.BuildDrawList();  // warm-up
  // Counted over a fixed run outside the timed loop, which itself allocates a little.
  bench::AllocationScope allocations;
  for (int i = 0; i < kCountedCalls; ++i) ui.BuildDrawList();
  const double allocsPerCall = static_cast<double>(allocations.Count()) / kCountedCalls;
  size_t items = 0;
  for (auto _ : state) {
    items = ui.BuildDrawList().size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["elements"] = hud.elements;
  state.counters["allocs_per_call"] = allocsPerCall;
  // An empty list would make the timing meaningless, so the run is reported as an error.
  if (items == 0) state.SkipWithError("the draw list is empty");
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole engine frame while a finger drags the joystick: input, ray test, handlers, draw list.
void BM_UiDragFrame(benchmark::State& state) {
  Hud hud;
  Input& input = hud.engine->input();
  UiSystem& ui = hud.engine->Get<UiSystem>();
  // The finger goes down in a frame of its own and is never lifted, so every later move continues
  // the same drag.
  input.QueuePointerDown({540, 500});
  hud.engine->StepFrames(1);
  float x = 540;
  for (int i = 0; i < 4; ++i) {  // warm-up
    input.QueuePointerMove({x += 1, 520});
    hud.engine->StepFrames(1);
    ui.BuildDrawList();
  }
  bench::AllocationScope allocations;
  for (auto _ : state) {
    // Moves one pixel a frame up to 901, then jumps back to 540, so no two frames in a row have
    // the same position.
    x = x > 900 ? 540 : x + 1;
    input.QueuePointerMove({x, 520});
    hud.engine->StepFrames(1);
    benchmark::DoNotOptimize(ui.BuildDrawList().size());
  }
  if (hud.stick->Horizontal() == 0.f) state.SkipWithError("the drag did not move the joystick");
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiDragFrame)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Hud hud;
  UiSystem& ui = hud.engine->Get<UiSystem>();
  Graphic* hit = nullptr;
  for (auto _ : state) {
    // The centre of the 1080 by 1920 screen.
    hit = ui.Raycast({540, 960});
    benchmark::DoNotOptimize(hit);
  }
  if (!hit) state.SkipWithError("the ray found no element");
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// A screen change lays out every element again (rotation, window resize).
void BM_UiRelayoutAfterResize(benchmark::State& state) {
  Hud hud;
  UiSystem& ui = hud.engine->Get<UiSystem>();
  bool wide = false;
  RectTransform* area = RectOf(hud.stick->gameObject());
  // Indexed by `wide`: portrait width first, landscape second.
  float widthsSeen[2] = {0.f, 0.f};
  bench::AllocationScope allocations;
  for (auto _ : state) {
    // `Hud` starts in portrait, so the first pass goes to landscape and each pass really changes
    // the size.
    wide = !wide;
    Screen::SetSize(wide ? 1920 : 1080, wide ? 1080 : 1920);
    ui.FlushLayout();
    widthsSeen[wide] = area->rect().width;
  }
  // A single pass fills only the landscape slot, so the widths can be compared only from two
  // passes on.
  if (state.iterations() > 1 && widthsSeen[0] == widthsSeen[1])
    state.SkipWithError("the layout did not follow the screen");
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiRelayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
