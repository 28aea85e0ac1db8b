// Texture2D: an RGBA8 image with readable and writable pixels, loaded from or saved to PNG.
// A version counter grows with every change so a GPU backend knows when to upload again.
#pragma once

#include "platform/data/Asset.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to [0, 1] and rounded half away from zero, as lround does, without the
// library call (generated sprites convert every pixel at boot): in double, adding a half to a float
// in [0, 255] is exact. NaN gives 0.
inline uint8_t ToColorByte(float v) {
  const float scaled = std::clamp(v, 0.f, 1.f) * 255.f;
  if (!(scaled >= 0.f)) return 0;
  return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}
inline Color32 ToColor32(const Color& c) {
  return {ToColorByte(c.r), ToColorByte(c.g), ToColorByte(c.b), ToColorByte(c.a)};
}
Color ToColor(const Color32& c);

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D : public Asset {
 public:
  // The longest side a texture file or generated shape may have: what phones and WebGL 2
  // browsers take, and a bound on what a small (compressed) file can make us allocate.
  static constexpr int kMaxSize = 4096;

  // A texture of the given size, every pixel `fill`; throws std::invalid_argument for a size
  // that is not positive.
  Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows bottom to top (row 0 is the bottom), 4 bytes per pixel.
  const std::vector<uint8_t>& data() const { return pixels_; }
  // The same bytes to write directly; call Apply() afterwards.
  uint8_t* pixels() { return pixels_.data(); }

  // Pixels outside the texture: GetPixel clamps to the edge, SetPixel ignores the write.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);
  Color GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, ToColor32(c)); }
  void Fill(Color32 c);
  // Marks the pixels changed after direct writes; the setters above do this themselves.
  void Apply() { ++version_; }

  uint64_t version() const { return version_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  // PNG files. Load throws std::runtime_error naming the file and the decoder's reason, also for
  // an image with a side longer than kMaxSize (checked before it is decoded).
  static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& file);
  // Writes the texture; throws std::runtime_error naming the file when it cannot.
  void SavePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
