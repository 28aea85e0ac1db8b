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
// Those of them that the GL driver made itself: the allocator's caller was the driver's own
// code, in a module noted by NoteDriverModules(). An allocation the driver makes through another
// library (the C++ runtime, the C library's string functions) is not told apart, so it stays in
// the caller's count: the split can only understate the driver's share, never flatter ours.
std::uint64_t DriverAllocationCount();
// Notes where the GL driver's code lies now (Mesa's modules), replacing the last note; call it
// once the GL context exists, since each context may load the driver at another address.
// Returns how many code ranges were found (0: no Mesa driver is loaded, nothing is told apart).
int NoteDriverModules();
// Allocations made by every thread of the process (driver and helper threads too).
std::uint64_t ProcessAllocationCount();

// Counts the allocations made between its construction and Count(): by this thread, and by the
// whole process.
class AllocationScope {
 public:
  AllocationScope()
      : start_(AllocationCount()),
        driverStart_(DriverAllocationCount()),
        processStart_(ProcessAllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - start_; }
  // Of Count(), those the GL driver made itself (see DriverAllocationCount()).
  std::uint64_t DriverCount() const { return DriverAllocationCount() - driverStart_; }
  std::uint64_t ProcessCount() const { return ProcessAllocationCount() - processStart_; }

 private:
  std::uint64_t start_;
  std::uint64_t driverStart_;
  std::uint64_t processStart_;
};

}  // namespace bench
