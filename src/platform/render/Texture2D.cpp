/*
 * Keeps an RGBA image in CPU memory as one packed byte vector and carries it to and from PNG
 * files. Single-pixel access finds its bytes at (y * width + x) * 4, with row 0 at the bottom, so
 * both PNG directions reverse the row order through a second buffer. Changes raise the version
 * counter that tells a holder of an uploaded copy that it is stale. The loader registered at
 * startup for .png calls LoadPng and rethrows its runtime errors as LoadError with the asset path.
 */
#include "platform/render/Texture2D.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/data/StaticRegistration.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

Color ToColor(const Color32& c) {
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

Texture2D::Texture2D(int width, int height, Color32 fill) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) +
                                "x" + std::to_string(height));
  // Widened before multiplying so the product is not formed in int. resize also zeroes the bytes,
  // which the transparent black case below relies on.
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (fill.r | fill.g | fill.b | fill.a)
    Fill(fill);
  else
    ++version_;  // as Fill would: the new vector is already all zero
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  ++version_;
}

void Texture2D::Fill(Color32 c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
  ++version_;
}

// PNG rows run top to bottom; ours run bottom to top, as texture coordinates do.
std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  // When stbi_info cannot read the header the size test is skipped, and stbi_load below supplies
  // the failure reason.
  if (stbi_info(file.string().c_str(), &w, &h, &n) && (w > kMaxSize || h > kMaxSize))
    throw std::runtime_error("cannot read PNG " + file.string() + ": it is " + std::to_string(w) +
                             "x" + std::to_string(h) + " pixels; textures are at most " +
                             std::to_string(kMaxSize) + " a side");
  // The final 4 makes the decoder deliver four channels whatever the file holds, matching the row
  // size used below.
  stbi_uc* raw = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!raw)
    throw std::runtime_error("cannot read PNG " + file.string() + ": " + stbi_failure_reason());
  auto tex = std::make_shared<Texture2D>(w, h);
  const size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, file row 0 lands in texture row 2 and file row 2 in row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(&tex->pixels_[static_cast<size_t>(h - 1 - y) * row], raw + y * row, row);
  stbi_image_free(raw);
  tex->Apply();
  return tex;
}

void Texture2D::SavePng(const std::filesystem::path& file) const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&flipped[static_cast<size_t>(height_ - 1 - y) * row],
                &pixels_[static_cast<size_t>(y) * row], row);
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, flipped.data(),
                      static_cast<int>(row)))
    throw std::runtime_error("cannot write PNG " + file.string());
}

namespace {

std::shared_ptr<Asset> LoadPngAsset(const std::string& assetPath,
                                    const std::filesystem::path& file) {
  // Only runtime errors are translated; others, such as std::bad_alloc, pass through unchanged.
  try {
    return Texture2D::LoadPng(file);
  } catch (const std::runtime_error& e) {
    throw LoadError(assetPath, "", "", e.what());
  }
}

ENGINE_AT_STARTUP(RegisterAssetLoader(".png", &LoadPngAsset));

}  // namespace

}  // namespace engine
