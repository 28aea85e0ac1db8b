/*
 * Drives the debug canvas: Start decides whether it is shown, and Update handles the toggle key
 * and, while the canvas is open, rewrites three named lines once per refresh interval. The open
 * state has no field of its own; it is the active flag of the canvas's object. The refresh
 * deadline counts unscaled time, so the lines go on updating while the game's time scale is 0.
 */
#include "debug/DebugOverlay.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace Veltrane::Utility::Debugger {

namespace {
constexpr engine::Key kToggleKey = engine::Key::F3;
constexpr int kFontSize = 22;
constexpr float kLineHeight = 28.f;
constexpr float kLineWidth = 520.f;
constexpr float kMargin = 16.f;
// The lines sit in the bottom-left corner (clear of the HUD), under the frame-rate label.
constexpr float kTopLineBottom = 72.f;
constexpr const char* kCloneSuffix = "(Clone)";
const engine::Color kLineColor{0.92f, 0.95f, 1.f, 1.f};

bool& OpenAtStartFlag() {
  static bool open = false;
  return open;
}

// "Level 4: Cars 001": the player's level number and what is loaded for it.
std::string LevelLine() {
  std::string line = "Level ";
  const engine::PreferenceStore* prefs = engine::TryPrefs();
  // The stored level counts from 0 and the label from 1: a stored 3 shows as "Level 4", and
  // without a store or an entry the line says "Level 1".
  line += std::to_string((prefs ? prefs->GetInt("Level", 0) : 0) + 1);
  auto* root = engine::FindObjectOfType<Veltrane::Managers::MainManager>();
  if (!root) return line + " (no game running)";
  if (engine::GameObject* level = root->LastLoadedScenePrefab()) {
    std::string name = level->name();
    // "Cars 001(Clone)" has 15 characters; cutting the 7 of the suffix leaves "Cars 001".
    if (name.ends_with(kCloneSuffix))
      name.resize(name.size() - std::string_view(kCloneSuffix).size());
    line += ": " + name;
  } else if (!root->LastLoadedScene().empty())
    line += ": " + root->LastLoadedScene();
  return line;
}

std::string Formatted(const char* format, double value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  // snprintf reports a formatting error with a negative length, which gives an empty string here.
  return std::string(buffer, static_cast<size_t>(length > 0 ? length : 0));
}
}  // namespace

void DebugOverlay::OpenAtStart(bool open) {
  OpenAtStartFlag() = open;
}

void DebugOverlay::Start() {
  // Either source can open the overlay and neither can keep it closed; without a main manager or
  // settings the start flag alone decides.
  bool open = OpenAtStartFlag();
  if (auto* root = engine::FindObjectOfType<Veltrane::Managers::MainManager>())
    if (const ::EditorGameSettings* settings = root->EditorGameSettings())
      open = open || settings->ActivateDebugger;
  SetOpen(open);
}

void DebugOverlay::Update() {
  if (engine::Engine::Current().input().GetKeyDown(kToggleKey)) Toggle();
  // The toggle is handled first, so an overlay opened by this frame's key press also gets its
  // lines in this frame.
  if (!isOpen() || engine::Time::unscaledTime() < nextRefresh_) return;
  nextRefresh_ = engine::Time::unscaledTime() + refreshSeconds;
  DrawLines();
}

bool DebugOverlay::isOpen() const {
  // No canvas counts as closed, which keeps Update from reaching DrawLines, where the canvas is
  // dereferenced unchecked.
  const ZkDebuggerCanvas* c = canvas.get();
  return c && c->gameObject().activeSelf();
}

void DebugOverlay::SetOpen(bool open) {
  engine::GameObject& shown = engine::Required(canvas, *this, "canvas").gameObject();
  if (open && !shown.activeSelf()) engine::log::Info("debug overlay open (F3 closes it)");
  shown.SetActive(open);
  nextRefresh_ = 0.f;  // an opened overlay shows fresh lines at once
}

void DebugOverlay::DrawLines() {
  ZkDebuggerCanvas& c = *canvas;
  // Rows go downwards from the top line: their rectangles start at 72, 44 and 16 units, the last
  // equal to kMargin. DrawText applies the rectangle only when it makes a label, so later
  // refreshes change the text alone.
  const auto line = [&](const char* name, int row, const std::string& text) {
    const engine::Rect at{kMargin, kTopLineBottom - kLineHeight * static_cast<float>(row),
                          kLineWidth, kLineHeight};
    c.DrawText(name, at, Anchors::BottomLeft, text, kLineColor, kFontSize,
               engine::FontStyle::Normal);
  };
  line("LevelLine", 0, LevelLine());
  line("ClockLine", 1, Formatted("Time scale %.2f", engine::Time::timeScale()));
  line("FrameLine", 2,
       Formatted("Frame %.1f ms", static_cast<double>(engine::Time::unscaledDeltaTime()) * 1000.0));
}

}  // namespace Veltrane::Utility::Debugger

ENGINE_REGISTER(Veltrane::Utility::Debugger::DebugOverlay);
