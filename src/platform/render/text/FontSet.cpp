/*
 * Opens fonts on demand and keeps them in a map until CloseAll or the destructor, so callers
 * borrow the pointers. SDL_ttf starts on the first lookup that misses the map, not in the
 * constructor. A failed open throws before anything is stored, so a later call tries again.
 */
#include "platform/render/text/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#ifndef VELTRANE_FONT_DIR
#define VELTRANE_FONT_DIR "fonts"
#endif

namespace engine {
namespace {

constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr int kMinSize = 4;
constexpr int kMaxSize = 512;

}  // namespace

FontSet::FontSet(std::filesystem::path folder) : folder_(std::move(folder)) {}

FontSet::~FontSet() {
  CloseAll();
  // Comes after CloseAll because fonts must be closed while the library is still running.
  if (ttfStarted_) TTF_Quit();
}

void FontSet::CloseAll() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

std::filesystem::path FontSet::DefaultFolder() {
  if (const char* env = std::getenv("VELTRANE_FONTS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec && std::filesystem::exists(exe.parent_path() / "fonts" / kFiles[0], ec))
    return exe.parent_path() / "fonts";
  return VELTRANE_FONT_DIR;
}

TTF_Font* FontSet::Get(FontStyle style, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Built from the clamped size, so requests for 512 and 600 share one font. The style takes the
  // low two bits: size 24 in bold (1) gives 97.
  const int key = pixelSize * 4 + static_cast<int>(style);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  if (!ttfStarted_) {
    if (TTF_Init() != 0)
      throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    ttfStarted_ = true;
  }
  const auto file = folder_ / kFiles[static_cast<int>(style)];
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!font)
    throw std::runtime_error("cannot open the font '" + file.string() + "': " + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_.emplace(key, font);
  return font;
}

}  // namespace engine
