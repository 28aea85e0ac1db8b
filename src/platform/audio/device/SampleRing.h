// SampleRing: a single-producer single-consumer ring of float samples; the game thread writes,
// the audio thread reads, and neither takes a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class SampleRing {
 public:
  explicit SampleRing(size_t capacity);  // samples, rounded up to a power of two

  size_t capacity() const { return buffer_.size(); }
  // Samples waiting to be read (a reader's view is exact; a writer's may be briefly low).
  size_t size() const;
  // Writes up to `count` samples; returns how many fitted. Producer side only.
  size_t Write(const float* samples, size_t count);
  // Reads up to `count` samples; the rest of `out` is filled with silence. Returns how many were
  // real samples. Consumer side only.
  size_t Read(float* out, size_t count);

 private:
  std::vector<float> buffer_;
  size_t mask_;
  std::atomic<size_t> head_{0};  // next write, owned by the producer
  std::atomic<size_t> tail_{0};  // next read, owned by the consumer
};

}  // namespace engine
