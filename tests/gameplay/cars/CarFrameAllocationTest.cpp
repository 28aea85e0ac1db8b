// Steady frames allocate nothing: a car that crashes, shows its effect, pauses and rolls back,
// again and again, reuses what its first crash made. Counted on this thread through the
// sanitizers' allocator hooks, so only in builds with them (the default test preset).
#include "CarsFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELTRANE_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANE_HEAP_HOOKS 1
#endif
#endif

#include <cstddef>

#if VELTRANE_HEAP_HOOKS
// The sanitizer runtime's own entry point (GCC ships no header for it): calls the hooks on every
// allocation and release its allocator makes; nonzero when they were taken.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace cars_test {
namespace {

thread_local bool tCounting = false;
thread_local int tAllocations = 0;

#if VELTRANE_HEAP_HOOKS
void OnMalloc(const volatile void*, size_t) {
  if (tCounting) ++tAllocations;
}
void OnFree(const volatile void*) {}

// Hooks cannot be taken out again, so they are put in once and count only when asked.
bool HooksInstalled() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}
#else
bool HooksInstalled() {
  return false;
}
#endif

// Car 1 heads +Z into car 2, parked across its lane.
const CarSpec kDriver{0, 0, 0, 12};
const CarSpec kCrossing{0, 3, -12, 3};
constexpr int kCycleFrames = 180;  // drive, crash, the pause, the roll back and parking

TEST_F(CarsTest, CrashCyclesAfterTheFirstAllocateNothing) {
  if (!HooksInstalled()) GTEST_SKIP() << "allocations are counted through the sanitizers' hooks";
  Play({{kDriver, kCrossing}});
  VehicleController& car = Car(1);
  // One crash cycle: the tap and its frames, counted when `counted`; the haptics recorded are
  // cleared first so their list never grows while counting.
  auto cycle = [&](bool counted) {
    haptics.Clear();
    Moves().NumberOfMove = 99;  // the budget never runs out
    tCounting = counted;
    car.OnPointerPress();
    for (int i = 0; i < kCycleFrames; ++i) Step();
    tCounting = false;
  };
  cycle(false);
  cycle(false);
  tAllocations = 0;
  int crashes = 0;
  for (int i = 0; i < 3; ++i) {
    cycle(true);
    crashes += Count(engine::HapticImpulse::Heavy);
    EXPECT_TRUE(car.standing());
    EXPECT_DOUBLE_EQ(Follower(1).percent(), car.startpos);
  }
  EXPECT_EQ(crashes, 3) << "each counted cycle crashed once";
  EXPECT_EQ(tAllocations, 0);
}

}  // namespace
}  // namespace cars_test
