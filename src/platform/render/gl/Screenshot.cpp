/*
 * Reads the backend's last frame into memory, makes it opaque and encodes it as PNG; failures come
 * back as text.
 */
#include "platform/render/gl/Screenshot.h"

#include "platform/render/gl/RenderBackend.h"

#include <stb/stb_image_write.h>

#include <vector>

namespace engine {

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height) {
  // The last argument is the row stride in bytes; rows are tightly packed, so 640 pixels take 2560
  // bytes.
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

std::string WriteScreenshot(RenderBackend& backend, const std::string& path) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!backend.ReadPixels(pixels, w, h)) return "no frame was drawn to take a screenshot of";
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window has no alpha
  if (!WritePng(path, pixels.data(), w, h)) return "cannot write the screenshot '" + path + "'";
  return {};
}

}  // namespace engine
