#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kButterworthQ = 0.70710678118654752;  // flat pass band, no resonance peak
}  // namespace

void LowPassFilter::Design(float cutoffHz, int sampleRate) {
  designedCutoff_ = cutoffHz;
  designedRate_ = sampleRate;
  const bool wasBypassed = bypassed_;
  bypassed_ = !(cutoffHz < kBypassFraction * static_cast<float>(sampleRate));
  if (bypassed_) return;
  if (wasBypassed) Reset();  // no stale state from before the filter was last in use
  const double fc = std::max(static_cast<double>(cutoffHz), static_cast<double>(kMinimumCutoff));
  const double w0 = 2.0 * std::numbers::pi * fc / sampleRate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * kButterworthQ);
  const double a0 = 1.0 + alpha;
  b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
  b1_ = static_cast<float>((1.0 - cosw) / a0);
  b2_ = b0_;
  a1_ = static_cast<float>(-2.0 * cosw / a0);
  a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void LowPassFilter::Process(float* stereo, int frames, float cutoffHz, int sampleRate) {
  if (cutoffHz != designedCutoff_ || sampleRate != designedRate_) Design(cutoffHz, sampleRate);
  if (bypassed_) return;
  for (int c = 0; c < 2; ++c) {
    float z1 = z1_[c], z2 = z2_[c];
    for (int i = 0; i < frames; ++i) {
      float& s = stereo[i * 2 + c];
      const float x = s;
      const float y = b0_ * x + z1;
      z1 = b1_ * x - a1_ * y + z2;
      z2 = b2_ * x - a2_ * y;
      s = y;
    }
    // Flush values too small to hear, so silence never runs on denormal arithmetic.
    z1_[c] = std::fabs(z1) < 1e-20f ? 0.f : z1;
    z2_[c] = std::fabs(z2) < 1e-20f ? 0.f : z2;
  }
}

void LowPassFilter::Reset() {
  z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0.f;
}

}  // namespace engine
