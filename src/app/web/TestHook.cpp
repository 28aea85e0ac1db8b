// A read-only view of the running game for the browser test: the HUD's moves text, the stored
// level counter, the fingers the engine sees and where the cars on the board are on the canvas.
#include "core/MainManager.h"
#include "gameplay/cars/VehicleController.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

#include <emscripten.h>

#include <string>

namespace {

using Veltrane::Managers::MainManager;

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  out += '"';
}

Veltrane::Managers::Menu::GamePanel* Hud() {
  MainManager* root = engine::FindObjectOfType<MainManager>();
  Veltrane::Managers::MenuManager* menu = root ? root->MenuManager() : nullptr;
  return menu ? menu->GamePanel() : nullptr;
}

std::string MovesText() {
  auto* panel = Hud();
  return panel && panel->leftMoves ? panel->leftMoves->text() : std::string();
}

// The HUD's settings button as drawn: [x, y, width, height] in drawable pixels, origin
// bottom-left; all zero before the HUD is there.
std::string GearRect() {
  auto* panel = Hud();
  engine::Rect r;
  if (panel && panel->settingsButton)
    if (const engine::RectTransform* rect = engine::RectOf(*panel->settingsButton))
      r = rect->worldRect();
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + "]";
}

}  // namespace

// JSON: {"frame": N, "moves": "...", "level": N, "touches": N, "screen": [w, h],
//        "gear": [x, y, w, h], "cars": [{"name": "...", "x": px, "y": px, "standing": bool}, ...]}
// with the gear and car points in drawable pixels, origin bottom-left, for the cars still on the
// board.
extern "C" EMSCRIPTEN_KEEPALIVE const char* veltrane_test_state() {
  static std::string out;
  engine::Engine* engine = engine::Engine::TryCurrent();
  out = "{\"frame\": " + std::to_string(engine ? engine->time().frameCount : 0);
  out += ", \"moves\": ";
  AppendQuoted(out, engine ? MovesText() : std::string());
  const engine::PreferenceStore* prefs = engine::TryPrefs();
  out += ", \"level\": " + std::to_string(prefs ? prefs->GetInt("Level", 0) : -1);
  out += ", \"touches\": " + std::to_string(engine ? engine->input().touchCount() : 0);
  out += ", \"screen\": [" + std::to_string(engine::Screen::width()) + ", " +
         std::to_string(engine::Screen::height()) + "], \"gear\": " + GearRect() + ", \"cars\": [";
  engine::Camera* camera = engine ? engine::Camera::main() : nullptr;
  if (camera) {
    bool first = true;
    for (VehicleController* car : engine::FindObjectsOfType<VehicleController>()) {
      const engine::Vector3 p = camera->WorldToScreenPoint(car->transform().position());
      out += first ? "{\"name\": " : ", {\"name\": ";
      AppendQuoted(out, car->name());
      out += ", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y);
      out += car->standing() ? ", \"standing\": true}" : ", \"standing\": false}";
      first = false;
    }
  }
  out += "]}";
  return out.c_str();
}
