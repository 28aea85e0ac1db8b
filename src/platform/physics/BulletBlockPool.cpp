#include "platform/physics/BulletBlockPool.h"

#include "platform/data/StaticRegistration.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine::physics {
namespace {

// Each block starts with a header naming its size class, so a free needs no size. The header is
// 16 bytes, which keeps the block's payload as aligned as the heap's own.
constexpr size_t kHeader = 16;
constexpr size_t kClassStep = 16;
constexpr size_t kClasses = 64;  // payloads up to 1 KiB are pooled; larger ones go to the heap
constexpr uint32_t kUnpooled = UINT32_MAX;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // Bullet runs on the game thread; the lock only keeps a stray caller safe
  FreeBlock* free[kClasses] = {};
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: blocks may be freed during shutdown
  return *pool;
}

void* Allocate(size_t size) {
  const size_t cls = size == 0 ? 0 : (size - 1) / kClassStep;
  if (cls < kClasses) {
    Pool& pool = ThePool();
    {
      std::lock_guard<std::mutex> lock(pool.mutex);
      if (FreeBlock* block = pool.free[cls]) {
        pool.free[cls] = block->next;
        return block;
      }
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (cls + 1) * kClassStep));
    if (!raw) throw std::bad_alloc();
    *reinterpret_cast<uint32_t*>(raw) = static_cast<uint32_t>(cls);
    return raw + kHeader;
  }
  auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (!raw) throw std::bad_alloc();
  *reinterpret_cast<uint32_t*>(raw) = kUnpooled;
  return raw + kHeader;
}

void Free(void* memory) {
  if (!memory) return;
  auto* raw = static_cast<unsigned char*>(memory) - kHeader;
  const uint32_t cls = *reinterpret_cast<const uint32_t*>(raw);
  if (cls == kUnpooled) {
    std::free(raw);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = pool.free[cls];
  pool.free[cls] = block;
}

}  // namespace

void UseBulletBlockPool() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
  }();
  (void)installed;
}

ENGINE_AT_STARTUP(UseBulletBlockPool());

}  // namespace engine::physics
