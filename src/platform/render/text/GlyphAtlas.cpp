/*
 * Get looks a glyph up by key and, on a miss, has SDL_ttf render it, finds room with Place and
 * copies its coverage into the texture. When Place finds no room, Restart empties the atlas,
 * larger if allowed, and raises the generation so that holders of old coordinates can tell. The
 * glyph map, the shelf position and the texture describe the same contents, so they are reset
 * together.
 */
#include "platform/render/text/GlyphAtlas.h"

#include "platform/render/Texture2D.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into the neighbour
constexpr int kMinSize = 64;

uint64_t Key(FontStyle style, int size, char32_t c) {
  // Style fills bits 0 and 1, size starts at bit 2 and the character at bit 16. Bold (1) 'A' (65)
  // at size 24 gives 4259840 + 96 + 1 = 4259937.
  return (static_cast<uint64_t>(c) << 16) | (static_cast<uint64_t>(size) << 2) |
         static_cast<uint64_t>(style);
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontSet& fonts, int initialSize, int largestSize)
    : fonts_(fonts),
      size_(std::clamp(initialSize, kMinSize, kMaxSize)),
      largest_(std::clamp(largestSize, size_, kMaxSize)) {
  texture_ = std::make_shared<Texture2D>(size_, size_, Color32{255, 255, 255, 0});
  glyphs_.reserve(512);
}

GlyphAtlas::~GlyphAtlas() = default;

float GlyphAtlas::LineHeight(FontStyle style, int pixelSize) {
  return static_cast<float>(TTF_FontLineSkip(fonts_.Get(style, pixelSize)));
}

float GlyphAtlas::Ascent(FontStyle style, int pixelSize) {
  return static_cast<float>(TTF_FontAscent(fonts_.Get(style, pixelSize)));
}

void GlyphAtlas::Restart(int size) {
  if (size != size_) {
    size_ = size;
    texture_ = std::make_shared<Texture2D>(size_, size_, Color32{255, 255, 255, 0});
  } else {
    texture_->Fill({255, 255, 255, 0});
    // Starting over at the largest size means the sizes in use changed a lot (a window resized
    // step by step): fonts of sizes no longer shown are closed with their glyphs.
    fonts_.CloseAll();
  }
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPadding > size_ || h + kPadding > size_) return false;
  // With a 64 pixel atlas and shelfX_ at 50, a glyph 20 wide needs 71, so it opens a new shelf; if
  // the old shelf was 12 high, that one starts 13 higher.
  if (shelfX_ + w + kPadding > size_) {  // next shelf
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const Glyph& GlyphAtlas::Get(FontStyle style, int pixelSize, char32_t character) {
  const uint64_t key = Key(style, pixelSize, character);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  TTF_Font* font = fonts_.Get(style, pixelSize);
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minx, &maxx, &miny, &maxy,
                         &advance) == 0)
    g.advance = static_cast<float>(advance);
  SDL_Surface* rendered = nullptr;
  if (character != U' ' && character != U'\t')
    rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character),
                                         SDL_Color{255, 255, 255, 255});
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (surface && surface->w > 0 && surface->h > 0) {
    int x = 0, y = 0;
    if (!Place(surface->w, surface->h, x, y)) {
      // At the largest size the minimum equals size_, so Restart clears the same texture and
      // closes the fonts, including the one fetched above, which is not used after this point.
      Restart(std::min(size_ * 2, largest_));
      Place(surface->w, surface->h, x, y);
    }
    // Surface rows run top-down; the atlas rows bottom-up. The glyph's top row goes highest.
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
      const auto* src = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
      const int atlasRow = y + (surface->h - 1 - row);
      for (int col = 0; col < surface->w; ++col)
        texture_->SetPixel32(x + col, atlasRow, {255, 255, 255, src[col * 4 + 3]});
    }
    SDL_UnlockSurface(surface);
    // Taken after placement, since Restart may have changed size_.
    const float kInv = 1.f / static_cast<float>(size_);
    g.uv = {x * kInv, y * kInv, surface->w * kInv, surface->h * kInv};
    g.width = static_cast<float>(surface->w);
    g.height = static_cast<float>(surface->h);
    g.offsetX = static_cast<float>(std::min(minx, 0));
    g.empty = false;
  }
  if (surface) SDL_FreeSurface(surface);
  // Glyphs without a bitmap are stored too, so spaces are measured once. The reference survives
  // later insertions but not a Restart, which clears the map.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
