/*
 * Keeps the screen's size, density and safe area in one process-wide state. The setters raise
 * version only when a value really changes, so a reader can remember the last version it saw and
 * compare.
 */
#include "platform/render/Screen.h"

#include <cstdint>

namespace engine {
namespace {
struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = 160.f;
  Rect safe{0, 0, static_cast<float>(Screen::kDefaultWidth),
            static_cast<float>(Screen::kDefaultHeight)};
  uint64_t version = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
float Screen::dpi() {
  return S().dpi;
}
Rect Screen::safeArea() {
  return S().safe;
}
uint64_t Screen::version() {
  return S().version;
}

void Screen::SetSize(int width, int height, float dpi) {
  State& s = S();
  // A repeated call with equal values stops here and so keeps a safe area set earlier.
  if (s.width == width && s.height == height && s.dpi == dpi) return;
  s.width = width;
  s.height = height;
  s.dpi = dpi;
  // A real change discards the custom safe area, so SetSafeArea has to come after SetSize.
  s.safe = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  ++s.version;
}

void Screen::SetSafeArea(const Rect& area) {
  if (S().safe == area) return;
  S().safe = area;
  ++S().version;
}

}  // namespace engine
