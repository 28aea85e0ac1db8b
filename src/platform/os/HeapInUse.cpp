#include "platform/os/HeapInUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANE_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELTRANE_HEAP_ASAN 1
#endif

#if defined(VELTRANE_HEAP_ASAN)
// The sanitizer runtime's public allocator interface (declared here: not every compiler ships
// its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

std::size_t HeapInUse() {
#if defined(VELTRANE_HEAP_ASAN)
  // The sanitizer's allocator replaces malloc: its own count of the bytes handed out, less those
  // given back (blocks waiting in its quarantine count as given back).
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // in use from the arenas, and the blocks mapped on their own
#else
  return 0;
#endif
}

}  // namespace engine
