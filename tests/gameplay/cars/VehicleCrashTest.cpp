// Contacts while driving: the crash effect, the stop, the roll back, and escaping at the end.
#include "CarsFixture.h"

#include "platform/object/GameObject.h"

#include <ostream>

namespace cars_test {
namespace {

using engine::FollowDirection;
using engine::HapticImpulse;

// Car 1 at the origin heading +Z, with room to drive before it meets what stands ahead.
const CarSpec kDriver{0, 0, 0, 12};
// Car 2 parked across car 1's lane, out of reach of its front probe.
const CarSpec kCrossing{0, 3, -12, 3};
// Car 3 parked far away, moved in behind car 1 by the test.
const CarSpec kFarAway{6, -4, 6, -14};

TEST_F(CarsTest, ACrashIntoACarPlaysTheFrontEffectAndRollsBackAfterAPause) {
  Play({{kDriver, kCrossing}});
  Car(1).OnPointerPress();
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 60));

  EXPECT_TRUE(Car(1).FrontFX->isPlaying());
  EXPECT_FALSE(Car(1).rearFX->isPlaying());
  EXPECT_EQ(Count(HapticImpulse::Heavy), 1);
  EXPECT_TRUE(Car(2).standing());  // a standing car ignores the contact
  EXPECT_FALSE(Car(2).FrontFX->isPlaying());
  const double stoppedAt = Follower(1).percent();

  StepSeconds(0.15);  // the pause
  EXPECT_TRUE(Car(1).standing());
  EXPECT_DOUBLE_EQ(Follower(1).percent(), stoppedAt);
  StepSeconds(0.1);  // past 0.2 s: rolling back
  EXPECT_FALSE(Car(1).standing());
  EXPECT_EQ(Follower(1).direction, FollowDirection::Backward);

  // Back at its start the car parks again, and goes no further back.
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 120));
  EXPECT_DOUBLE_EQ(Follower(1).percent(), Car(1).startpos);
  StepSeconds(0.5);
  EXPECT_DOUBLE_EQ(Follower(1).percent(), Car(1).startpos);
  EXPECT_EQ(Moves().NumberOfMove, 2 + 4 - 1);  // the roll back costs nothing
}

TEST_F(CarsTest, AWallWithinProbeRangeDoesNotBlockButItsCrashShowsNoEffectAndStillRollsBack) {
  // The wall's near face lies 0.05 ahead of the car, inside the front probe's reach.
  Play({{kDriver}, {{0, 1.2f, 2, 0.5f}}});
  Car(1).OnPointerPress();
  EXPECT_EQ(Follower(1).direction, FollowDirection::Forward);
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 30));

  EXPECT_FALSE(Car(1).FrontFX->isPlaying());
  EXPECT_EQ(Count(HapticImpulse::Heavy), 1);
  StepSeconds(0.15);
  EXPECT_GT(Follower(1).percent(), Car(1).startpos);  // still where it stopped
  // The short way back takes a frame or two once the pause is over.
  ASSERT_TRUE(StepUntil([&] { return Follower(1).percent() == Car(1).startpos; }, 10));
  EXPECT_EQ(Follower(1).direction, FollowDirection::Backward);
  EXPECT_TRUE(Car(1).standing());
}

TEST_F(CarsTest, ACarStoppedWhileRollingBackStaysWhereItStopped) {
  Play({{kDriver, kCrossing, kFarAway}});
  Car(1).OnPointerPress();
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 60));
  ASSERT_TRUE(StepUntil([&] { return !Car(1).standing(); }, 30));
  // A car pulls in behind the one rolling back.
  Car(3).transform().SetPosition({0, 0, -0.2f});
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 30));

  EXPECT_EQ(Follower(1).direction, FollowDirection::Backward);
  EXPECT_TRUE(Car(1).rearFX->isPlaying());
  EXPECT_EQ(Count(HapticImpulse::Heavy), 2);
  const double stoppedAt = Follower(1).percent();
  EXPECT_GT(stoppedAt, Car(1).startpos);
  StepSeconds(1.0);
  EXPECT_TRUE(Car(1).standing());
  EXPECT_DOUBLE_EQ(Follower(1).percent(), stoppedAt);
}

// A second tap 0.02 s after a forward crash, inside the pause before the roll-back, is ignored
// and costs nothing: the car rolls back once and parks at its start, standing. (Taken as a tap, it
// reversed the car early, and the pending roll-back then sent it backward again at its start, where
// it stayed on the move until one more tap.) Against a wall, which the probes do not see, the tap
// would have driven the car forward through the wall it was touching.
struct PauseCase {
  const char* what;
  LevelSpec level;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << c.what;
}

class TapDuringThePause : public CarsTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(TapDuringThePause, IsIgnoredAndTheCarRollsBackOnceAndParksAtItsStart) {
  Play(GetParam().level);
  TapWorld(Car(1).transform().position());
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 60));
  const engine::Vector3 stopped = Car(1).transform().position();
  Step();
  TapWorld(Car(1).transform().position());
  EXPECT_TRUE(Car(1).standing());
  EXPECT_EQ(Car(1).transform().position(), stopped);
  EXPECT_EQ(Moves().NumberOfMove, static_cast<int>(GetParam().level.cars.size()) + 4 - 1);

  ASSERT_TRUE(StepUntil([&] { return !Car(1).standing(); }, 30));  // the roll-back
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 120));
  StepSeconds(1.0);  // nothing more happens by itself
  EXPECT_TRUE(Car(1).standing());
  EXPECT_TRUE(Car(1).gameObject().activeSelf());
  EXPECT_DOUBLE_EQ(Follower(1).percent(), Car(1).startpos);
  EXPECT_EQ(Count(HapticImpulse::Heavy), 1);

  // Parked again, the car takes taps as before: the same crash, one more move.
  TapWorld(Car(1).transform().position());
  ASSERT_TRUE(StepUntil([&] { return Count(HapticImpulse::Heavy) == 2; }, 60));
  EXPECT_EQ(Moves().NumberOfMove, static_cast<int>(GetParam().level.cars.size()) + 4 - 2);
}

INSTANTIATE_TEST_SUITE_P(Crashes, TapDuringThePause,
                         ::testing::Values(PauseCase{"IntoACar", {{kDriver, kCrossing}}},
                                           PauseCase{"IntoAWall",
                                                     {{kDriver}, {{0, 2.5f, 2, 0.5f}}}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CarsTest, ACarReachingTheEndOfItsPathLeavesTheLevel) {
  Play({{kDriver, {3, 0, 3, 12}}});
  Car(1).OnPointerPress();
  ASSERT_TRUE(StepUntil([&] { return !Car(1).gameObject().activeSelf(); }, 180));

  ASSERT_EQ(Level().cars.size(), 1u);
  EXPECT_EQ(Level().cars[0].get(), &Car(2));
  EXPECT_EQ(results.successes, 0);
  EXPECT_EQ(Count(HapticImpulse::Heavy), 0);
}

}  // namespace
}  // namespace cars_test
