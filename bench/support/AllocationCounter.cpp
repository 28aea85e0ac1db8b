// The benchmark binary's allocator: the C library's own, behind counting entry points. Defining
// malloc and its family in the executable replaces them for the whole process (the C library
// supports this), so operator new, SQLite, SDL, Mesa and Bullet all allocate through here.
#include "support/AllocationCounter.h"

#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
std::atomic<std::uint64_t> gProcess{0};
thread_local std::uint64_t tThread = 0;
thread_local std::uint64_t tDriver = 0;

// The code of the GL driver's modules, as last noted: [low, high) address ranges.
constexpr int kMostDriverRanges = 32;
std::atomic<std::uintptr_t> gDriverLow[kMostDriverRanges];
std::atomic<std::uintptr_t> gDriverHigh[kMostDriverRanges];
std::atomic<int> gDriverRanges{0};

[[maybe_unused]] bool InDriver(std::uintptr_t pc) {
  const int n = gDriverRanges.load(std::memory_order_acquire);
  for (int i = 0; i < n; ++i)
    if (pc >= gDriverLow[i].load(std::memory_order_relaxed) &&
        pc < gDriverHigh[i].load(std::memory_order_relaxed))
      return true;
  return false;
}

// Mesa's modules: the driver proper (one shared module for all its hardware and software
// drivers, named *_dri.so or libgallium-*.so by version) and its GL dispatch and window-system
// libraries.
bool IsDriverModule(const char* path) {
  static constexpr const char* kNames[] = {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa",
                                           "libglapi"};
  for (const char* name : kNames)
    if (path && std::strstr(path, name)) return true;
  return false;
}

int NoteModule(dl_phdr_info* info, size_t, void* data) {
  int& n = *static_cast<int*>(data);
  if (!IsDriverModule(info->dlpi_name)) return 0;
  for (int i = 0; i < info->dlpi_phnum && n < kMostDriverRanges; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
    const std::uintptr_t low = info->dlpi_addr + h.p_vaddr;
    gDriverLow[n].store(low, std::memory_order_relaxed);
    gDriverHigh[n].store(low + h.p_memsz, std::memory_order_relaxed);
    ++n;
  }
  return 0;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
  return tThread;
}
std::uint64_t DriverAllocationCount() {
  return tDriver;
}
std::uint64_t ProcessAllocationCount() {
  return gProcess.load(std::memory_order_relaxed);
}
int NoteDriverModules() {
  gDriverRanges.store(0, std::memory_order_release);
  int n = 0;
  dl_iterate_phdr(NoteModule, &n);
  gDriverRanges.store(n, std::memory_order_release);
  return n;
}
}  // namespace bench

#if VELTRANE_BENCH_COUNT_MALLOC

namespace {
// `caller`: the code that called the allocator, to tell the driver's own allocations apart.
inline void Counted(void* caller) {
  ++tThread;
  gProcess.fetch_add(1, std::memory_order_relaxed);
  if (InDriver(reinterpret_cast<std::uintptr_t>(caller))) ++tDriver;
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
  Counted(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Counted(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
// A resize counts as an allocation even when it stays in place; realloc(p, 0) frees.
static void* Realloc(void* p, size_t size, void* caller) {
  if (size != 0 || !p) Counted(caller);
  return __libc_realloc(p, size);
}
void* realloc(void* p, size_t size) {
  return Realloc(p, size, __builtin_return_address(0));
}
void* reallocarray(void* p, size_t count, size_t size) {
  size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return Realloc(p, bytes, __builtin_return_address(0));
}
void free(void* p) {
  __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
  Counted(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Counted(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Counted(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) {
  Counted(__builtin_return_address(0));
  return __libc_valloc(size);
}
void* pvalloc(size_t size) {
  Counted(__builtin_return_address(0));
  return __libc_pvalloc(size);
}
}  // extern "C"

#else

bool bench::Counting() {
  return false;
}

#endif
