#include "debug/FPSText.h"

#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace Veltrane::Utility {
namespace {

// How far the smoothed frame time moves towards each new frame time.
constexpr float kSmoothing = 0.1f;
// The smoothed frame time settles a float step away from a steady frame time, which would put a
// rate a hair above a whole number (60.000004 at 1/60 s) and round it up; noise this small is
// ignored.
constexpr double kRateNoise = 1e-3;

}  // namespace

void FPSText::Update() {
  deltaTime += (engine::Time::deltaTime() - deltaTime) * kSmoothing;
  const double rate = std::ceil(1.0 / static_cast<double>(deltaTime) - kRateNoise);
  if (!(deltaTime > 0.f) || !std::isfinite(rate)) return;
  // Formatted into a local buffer: the label's text is rewritten every frame without allocating.
  char buffer[48];
  const int length = std::snprintf(buffer, sizeof buffer, "%.0f", rate);
  fpsText->SetText(std::string_view(buffer, static_cast<size_t>(length)));
}

}  // namespace Veltrane::Utility

ENGINE_REGISTER(Veltrane::Utility::FPSText);
