#include "platform/web/BrowserPage.h"

#include "platform/haptics/Haptics.h"
#include "platform/os/UrlOpener.h"
#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

namespace engine::web {
namespace {

// The page's shell and pre-run script (src/app/web/) define the Module functions these call; a
// page without them gets the whole canvas as safe and no saving.
// JavaScript inside: left as written.
// clang-format off
EM_JS(int, veltrane_page_safe_rect, (float* out), {
  if (!Module.veltraneSafeRect) return 0;
  const r = Module.veltraneSafeRect();
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = r[i];
  return 1;
});

EM_JS(void, veltrane_page_save, (), {
  if (Module.veltraneSave) Module.veltraneSave();
});

EM_JS(int, veltrane_page_open_url, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return 1;
});
// clang-format on

}  // namespace

Rect SafeArea(int drawableWidth, int drawableHeight) {
  const float w = static_cast<float>(drawableWidth), h = static_cast<float>(drawableHeight);
  // Left, top, right and bottom as fractions of the canvas, top-left origin.
  float r[4] = {0, 0, 1, 1};
  if (!veltrane_page_safe_rect(r)) return {0, 0, w, h};
  const float left = std::clamp(r[0], 0.f, 1.f), top = std::clamp(r[1], 0.f, 1.f);
  const float right = std::clamp(r[2], left, 1.f), bottom = std::clamp(r[3], top, 1.f);
  return {left * w, (1.f - bottom) * h, (right - left) * w, (bottom - top) * h};
}

void SaveDataFolder() {
  veltrane_page_save();
}

void InstallBrowserServices() {
  // The address was checked by the opener before it reaches here; it is handed over as data.
  UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
    return argv.size() >= 2 && veltrane_page_open_url(argv[1].c_str()) != 0;
  });
  Haptics::SetBackend(std::make_unique<BrowserHaptics>());
}

}  // namespace engine::web
