/*
 * Passes samples between two threads using indices that only count up: their difference is the
 * fill, and the mask turns each into a slot. Each side publishes its own index with release after
 * touching the samples, and the other side loads it with acquire.
 */
#include "platform/audio/device/SampleRing.h"

#include <algorithm>

namespace engine {
namespace {
// Masking needs a power of two: 5 becomes 8.
size_t PowerOfTwoAtLeast(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}
}  // namespace

SampleRing::SampleRing(size_t capacity)
    : buffer_(PowerOfTwoAtLeast(std::max<size_t>(capacity, 2))), mask_(buffer_.size() - 1) {}

size_t SampleRing::size() const {
  return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
}

size_t SampleRing::Write(const float* samples, size_t count) {
  const size_t head = head_.load(std::memory_order_relaxed);
  const size_t tail = tail_.load(std::memory_order_acquire);
  const size_t n = std::min(count, buffer_.size() - (head - tail));
  for (size_t i = 0; i < n; ++i) buffer_[(head + i) & mask_] = samples[i];
  head_.store(head + n, std::memory_order_release);
  return n;
}

size_t SampleRing::Read(float* out, size_t count) {
  const size_t tail = tail_.load(std::memory_order_relaxed);
  const size_t head = head_.load(std::memory_order_acquire);
  const size_t n = std::min(count, head - tail);
  for (size_t i = 0; i < n; ++i) out[i] = buffer_[(tail + i) & mask_];
  std::fill(out + n, out + count, 0.f);
  // Stored after the copy, so the writer cannot reuse slots still being read.
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace engine
