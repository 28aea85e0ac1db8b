// Bullet's small blocks kept for reuse: a broadphase leaf that moves between the resting and the
// moving tree, a contact manifold that comes and goes, take a block freed earlier instead of
// the heap, so steady frames allocate nothing once the first of each has been made.
#pragma once

namespace engine::physics {

// Routes Bullet's allocations through the pool. Runs once, at start-up, before any Bullet object
// exists (a block must be freed by the allocator that made it).
void UseBulletBlockPool();

}  // namespace engine::physics
