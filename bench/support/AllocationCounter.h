// Counts heap allocations made by this process, so a benchmark can report how many a steady-state
// frame performs (the goal is zero). The counting operator new lives in AllocationCounter.cpp.
#pragma once

#include <cstdint>

namespace bench {

// Allocations since the process started (every form of operator new, on any thread).
std::uint64_t AllocationCount();

// Counts the allocations made between its construction and Count().
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace bench
