// The benchmark binary's allocator: the C library's own, behind counting entry points. Defining
// malloc and its family in the executable replaces them for the whole process (the C library
// supports this), so operator new, SQLite, SDL, Mesa and Bullet all allocate through here.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {
std::atomic<std::uint64_t> gProcess{0};
thread_local std::uint64_t tThread = 0;
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
  return tThread;
}
std::uint64_t ProcessAllocationCount() {
  return gProcess.load(std::memory_order_relaxed);
}
}  // namespace bench

#if VELTRANE_BENCH_COUNT_MALLOC

namespace {
inline void Counted() {
  ++tThread;
  gProcess.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

bool bench::Counting() {
  return true;
}

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

void* malloc(size_t size) {
  Counted();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Counted();
  return __libc_calloc(count, size);
}
// A resize counts as an allocation even when it stays in place; realloc(p, 0) frees.
void* realloc(void* p, size_t size) {
  if (size != 0 || !p) Counted();
  return __libc_realloc(p, size);
}
void* reallocarray(void* p, size_t count, size_t size) {
  size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, bytes);
}
void free(void* p) {
  __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
  Counted();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Counted();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Counted();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) {
  Counted();
  return __libc_valloc(size);
}
void* pvalloc(size_t size) {
  Counted();
  return __libc_pvalloc(size);
}
}  // extern "C"

#else

bool bench::Counting() {
  return false;
}

#endif
