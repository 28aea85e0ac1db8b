// The bytes the process holds from its allocator right now: every malloc and new not yet freed,
// the C libraries' as well as the game's. Exact where resident memory is not: it leaves out what
// the allocator keeps back for reuse, the sanitizers' shadow and quarantine, and code pages the
// kernel drops and reads back, so a leak of a few dozen bytes a level shows against it.
#pragma once

#include <cstddef>

namespace engine {

std::size_t HeapInUse();

}  // namespace engine
