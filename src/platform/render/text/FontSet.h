// FontSet: the game's typeface (regular, bold, italic, bold italic) opened through SDL2_ttf at
// the pixel sizes asked for, each size opened once.
#pragma once

#include "platform/ui/RichText.h"

#include <filesystem>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline FontStyle MakeFontStyle(bool bold, bool italic) {
  return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

class FontSet {
 public:
  // Looks for the font files in `folder`; Get() fails with a message naming what is missing.
  explicit FontSet(std::filesystem::path folder);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The folder the build placed the fonts in: $VELTRANE_FONTS, else "fonts" beside the executable,
  // else the build's own copy.
  static std::filesystem::path DefaultFolder();

  // A font of that style and pixel size (clamped to 4..512); throws std::runtime_error naming the
  // file when it cannot be opened.
  TTF_Font* Get(FontStyle style, int pixelSize);
  // Closes every open font (pointers from Get are then invalid); Get opens them again.
  void CloseAll();

 private:
  std::filesystem::path folder_;
  std::unordered_map<int, TTF_Font*> open_;  // key: pixel size * 4 + style
  bool ttfStarted_ = false;
};

}  // namespace engine
