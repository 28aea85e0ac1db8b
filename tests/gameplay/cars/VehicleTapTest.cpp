// Taps on a parked car: which way it drives, what a tap costs, and the last-move rule.
#include "CarsFixture.h"

#include <ostream>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace cars_test {
namespace {

using engine::FollowDirection;

// Car 1 parked at the origin heading +Z; car 2 just ahead of it (inside its front probe's
// reach), car 3 just behind it.
const CarSpec kTapped{0, 0, 0, 12};
const CarSpec kAhead{0, 1.9f, 0, 12};
const CarSpec kBehind{0, -1.9f, 0, 12};

bool Glowing(VehicleController& car) {
  auto* body =
      car.gameObject().transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
  return body->materials().at(1)->IsKeywordEnabled("_EMISSION");
}

struct TapCase {
  const char* what;
  std::vector<CarSpec> cars;
  int movesBefore;  // -1: the level's budget
  bool drives;
  FollowDirection direction;
};
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.what;
}

class VehicleTap : public CarsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(VehicleTap, DrivesWhereItsProbesAllowAndSpendsAMoveOnlyThen) {
  const TapCase& c = GetParam();
  Play({c.cars});
  if (c.movesBefore >= 0) Moves().NumberOfMove = c.movesBefore;
  const int before = Moves().NumberOfMove;

  Car(1).OnPointerPress();

  EXPECT_EQ(!Car(1).standing(), c.drives);
  EXPECT_EQ(Moves().NumberOfMove, c.drives ? before - 1 : before);
  EXPECT_EQ(Count(engine::HapticImpulse::Medium), c.drives ? 1 : 0);
  EXPECT_EQ(Car(1).exhaustFX->isPlaying(), c.drives);
  EXPECT_EQ(Glowing(Car(1)), c.drives);
  if (c.drives) {
    EXPECT_EQ(Follower(1).direction, c.direction);
    EXPECT_FLOAT_EQ(Follower(1).followSpeed, VehicleController::kDriveSpeed);
    EXPECT_EQ(LeftMoves(), std::to_string(before - 1));
  }
  // Backward from its start the car goes nowhere: its path is closed behind it.
  StepSeconds(0.25);
  if (c.drives && c.direction == FollowDirection::Forward)
    EXPECT_GT(Follower(1).percent(), Car(1).startpos);
  else
    EXPECT_DOUBLE_EQ(Follower(1).percent(), Car(1).startpos);
  EXPECT_EQ(results.fails, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleTap,
    ::testing::Values(
        TapCase{"forward clear", {kTapped}, -1, true, FollowDirection::Forward},
        TapCase{"only backward clear", {kTapped, kAhead}, -1, true, FollowDirection::Backward},
        TapCase{"both blocked", {kTapped, kAhead, kBehind}, -1, false, FollowDirection::Forward},
        TapCase{"no moves left", {kTapped}, 0, false, FollowDirection::Forward}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

struct LastMoveCase {
  const char* what;
  std::vector<CarSpec> cars;
  int moves;
  bool tappedCarAlreadyDriving;
  int fails;
  int movesAfter;
};
void PrintTo(const LastMoveCase& c, std::ostream* os) {
  *os << c.what;
}

class LastMove : public CarsTest, public ::testing::WithParamInterface<LastMoveCase> {};

TEST_P(LastMove, ATapOnTheLastMoveWithACarStandingLoses) {
  const LastMoveCase& c = GetParam();
  Play({c.cars});
  if (c.tappedCarAlreadyDriving) Car(1).OnPointerPress();
  Moves().NumberOfMove = c.moves;

  Car(1).OnPointerPress();

  EXPECT_EQ(results.fails, c.fails);
  EXPECT_EQ(Moves().NumberOfMove, c.movesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastMove,
    ::testing::Values(
        // The tapped car counts as standing, and the tap is still carried out.
        LastMoveCase{"one_move_standing", {kTapped}, 1, false, 1, 0},
        LastMoveCase{"two_moves_standing", {kTapped}, 2, false, 0, 1},
        LastMoveCase{"one_move_every_car_driving", {kTapped}, 1, true, 0, 0},
        LastMoveCase{"one_move_both_probes_blocked", {kTapped, kAhead, kBehind}, 1, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace cars_test
