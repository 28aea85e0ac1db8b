// Counts heap allocations, so a benchmark can report how many a steady-state frame performs (the
// goal is zero). The benchmark binary replaces the C library's malloc, calloc, realloc and the
// aligned forms (AllocationCounter.cpp), so C++ new and every C library the engine uses (SQLite,
// SDL, the GL driver, Bullet) are counted alike. Builds with sanitizers keep their own allocator
// and count nothing: see Counting().
#pragma once

#include <cstdint>

namespace bench {

// False where the allocator could not be replaced (sanitizer builds): every count stays 0.
bool Counting();

// Allocations made by the calling thread since it started.
std::uint64_t AllocationCount();
// Allocations made by every thread of the process (driver and helper threads too).
std::uint64_t ProcessAllocationCount();

// Counts the allocations made between its construction and Count(): by this thread, and by the
// whole process.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()), processStart_(ProcessAllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - start_; }
  std::uint64_t ProcessCount() const { return ProcessAllocationCount() - processStart_; }

 private:
  std::uint64_t start_;
  std::uint64_t processStart_;
};

}  // namespace bench
