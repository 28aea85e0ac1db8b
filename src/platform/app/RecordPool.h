// RecordPool: the pooled records of a per-frame system (tweens, timers). Records live in fixed
// chunks, so a record stays where it is while a callback starts new ones, and freed records are
// reused through a free list, so a warm pool allocates nothing. A handle is an index and a serial:
// serials come from one counter per record type, shared by every engine, so a stale handle never
// names a record that was freed and reused, in this engine or a later one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// `Record` is default-constructible and has `uint32_t serial` (0 while free).
template <class Record, uint32_t kChunk = 256>
class RecordPool {
 public:
  explicit RecordPool(size_t reserve) { free_.reserve(reserve); }

  Record& operator[](uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
  const Record& operator[](uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  size_t capacity() const { return chunks_.size() * kChunk; }

  // A fresh record with a new serial; returns its index.
  uint32_t Acquire() {
    if (free_.empty()) Grow();
    const uint32_t index = free_.back();
    free_.pop_back();
    (*this)[index].serial = NewSerial();
    return index;
  }

  // Resets the record and puts its index back on the free list.
  void Release(uint32_t index) {
    (*this)[index] = Record{};
    free_.push_back(index);
  }

  // The record `index` and `serial` name, or nullptr once it has been released (or the handle is
  // empty or out of range).
  Record* Find(uint32_t index, uint32_t serial) {
    if (serial == 0 || index >= capacity()) return nullptr;
    Record& r = (*this)[index];
    return r.serial == serial ? &r : nullptr;
  }
  const Record* Find(uint32_t index, uint32_t serial) const {
    return const_cast<RecordPool*>(this)->Find(index, serial);
  }

 private:
  static uint32_t NewSerial() {
    static uint32_t next = 1;
    if (next == 0) next = 1;  // 0 marks a free record
    return next++;
  }

  void Grow() {
    const uint32_t base = static_cast<uint32_t>(capacity());
    chunks_.push_back(std::make_unique<Record[]>(kChunk));
    for (uint32_t i = kChunk; i > 0; --i) free_.push_back(base + i - 1);  // lowest index first
  }

  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
