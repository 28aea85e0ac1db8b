// Screenshot: writes the last drawn frame of a backend to a PNG file.
#pragma once

#include <string>

namespace engine {

class RenderBackend;

// Returns an empty string on success, else what went wrong.
std::string WriteScreenshot(RenderBackend& backend, const std::string& path);
// Writes RGBA8 pixels (rows top-down) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height);

}  // namespace engine
