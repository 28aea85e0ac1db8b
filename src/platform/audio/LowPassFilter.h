// LowPassFilter: a second-order (biquad) low-pass for one stereo bus, 12 dB per octave above the
// cut-off. Coefficients are recomputed only when the cut-off or the sample rate changes.
#pragma once

namespace engine {

class LowPassFilter {
 public:
  // At or above this fraction of the sample rate the filter passes the signal untouched.
  static constexpr float kBypassFraction = 0.45f;
  static constexpr float kMinimumCutoff = 10.f;

  // Filters `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames, float cutoffHz, int sampleRate);
  void Reset();
  bool bypassed() const { return bypassed_; }

 private:
  void Design(float cutoffHz, int sampleRate);
  float designedCutoff_ = -1.f;
  int designedRate_ = 0;
  bool bypassed_ = true;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_[2] = {0, 0};  // transposed direct form II state, per channel
  float z2_[2] = {0, 0};
};

}  // namespace engine
