// The heap gauge the memory check reads: it follows a block held and given back, and counts the
// C allocator's blocks as well as new's, small ones from the arenas and large ones mapped alone.
#include "platform/os/HeapInUse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

TEST(HeapInUse, FollowsBlocksHeldAndFreedFromMallocAndNew) {
  constexpr std::size_t kSlack = 64 * 1024;  // other threads' and the runtime's own allocations
  for (std::size_t size : {std::size_t{4096}, std::size_t{256 * 1024}, std::size_t{8 << 20}}) {
    SCOPED_TRACE(size);
    const std::size_t before = engine::HeapInUse();
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    const std::size_t held = engine::HeapInUse();
    EXPECT_GE(held + kSlack, before + size);
    std::free(block);
    EXPECT_LE(engine::HeapInUse(), held - size + kSlack);

    auto owned = std::make_unique<char[]>(size);
    EXPECT_GE(engine::HeapInUse() + kSlack, before + size);
    owned.reset();
    EXPECT_LE(engine::HeapInUse(), before + kSlack);
  }
}

}  // namespace
