// Truck probes: a truck pulses only when the tile ahead of it is free and lines up with its own.
#include "core/events/EventRunner.h"
#include "gameplay/hex/GridContainer.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/RayDetector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hex_testing {
namespace {

using Veltrane::Managers::Events::EventRunner;

class RayDetectorTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
  }
  // Raises CheckWays and returns the largest scale the truck reached over the pulse.
  float PeakScale(engine::GameObject* truck) {
    EventRunner::CheckWays();
    // Starting from the current scale means a truck that never pulses returns exactly its resting
    // size.
    float peak = truck->transform().localScale().x;
    // Fifty steps have to cover a whole pulse, since the first test expects the scale to be back
    // at 1 as soon as this returns.
    for (int i = 0; i < 50; ++i) {
      Step();
      peak = std::max(peak, truck->transform().localScale().x);
    }
    return peak;
  }
};

TEST_F(RayDetectorTest, PulsesOnlyForAFreeAlignedNeighbour) {
  enum class Ahead { Tile, TileWithTruck, Rock, Nothing, OffBoard };
  struct Case {
    const char* what;
    Ahead ahead;
    float neighbourYaw;
    bool pulses;
  };
  // The start tile stands at yaw 0, so the neighbour's yaw is also the angle between the two
  // tiles: 0 and 180 lie along one line and count as aligned, 60 and 120 do not.
  const Case cases[] = {
      {"free, turned the same way", Ahead::Tile, 0, true},
      {"free, turned by 180", Ahead::Tile, 180, true},
      {"free, turned by 60", Ahead::Tile, 60, false},
      {"free, turned by 120", Ahead::Tile, 120, false},
      {"taken by a truck, aligned", Ahead::TileWithTruck, 0, false},
      {"a rock without a slot", Ahead::Rock, 0, false},
      {"an empty cell", Ahead::Nothing, 0, false},
      {"a tile beyond the probe's reach", Ahead::OffBoard, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* board = engine::GameObject::Create("Board");
    HexaTile* start = MakeTile({0, 0, 0}, 0, board);
    engine::GameObject* truck = PutTruck(start, 0);
    switch (c.ahead) {
      case Ahead::Tile:
        MakeTile({0, 0, kSpacing}, c.neighbourYaw, board);
        break;
      case Ahead::TileWithTruck:
        // The tile underneath is aligned, so only the truck standing on it can hold the pulse
        // back.
        PutTruck(MakeTile({0, 0, kSpacing}, c.neighbourYaw, board), 90);
        break;
      case Ahead::Rock: {
        engine::GameObject* rock = engine::GameObject::Create("Rock");
        // The rock shares the tiles' layer and has a collider, so it differs from a free tile by
        // what it lacks and not by being filtered out by layer.
        rock->SetLayer(kTileLayer);
        rock->SetTag("Rock");
        rock->transform().SetParent(&board->transform(), false);
        rock->transform().SetLocalPosition({0, 0, kSpacing});
        rock->AddComponent<engine::BoxCollider>();
        break;
      }
      case Ahead::Nothing:
        break;
      case Ahead::OffBoard:
        MakeTile({0, 0, 11.f}, 0, board);  // its near edge lies beyond maxRaycastDistance
        break;
    }
    Step();
    const float peak = PeakScale(truck);
    // The peak is sampled once a frame and can fall slightly short of the true maximum, hence the
    // tolerance; a truck that stays still must read exactly 1.
    if (c.pulses)
      EXPECT_NEAR(peak, RayDetector::kPulseScale, 0.02f);
    else
      EXPECT_FLOAT_EQ(peak, 1.f);
    EXPECT_FLOAT_EQ(truck->transform().localScale().x, 1.f);
    // Each case builds its board at the same place, so a tile left behind would be found by the
    // next case's probe.
    engine::DestroyImmediate(board);
  }
}

TEST_F(RayDetectorTest, TheProbeFollowsTheTrucksFacingAndOtherDetectorsStillRun) {
  engine::GameObject* board = engine::GameObject::Create("Board");
  HexaTile* centre = MakeTile({0, 0, 0}, 0, board);
  // A neighbour at 30 degrees off +X (flat-topped layout): a truck turned by 60 faces it.
  const float d = kSpacing;
  MakeTile({d * std::cos(engine::math::kPi / 6.f), 0, d * std::sin(engine::math::kPi / 6.f)}, 0,
           board);
  // Yaw turns from +Z toward +X, so 60 degrees faces (sin 60, cos 60), about (0.87, 0.5), the same
  // direction as the neighbour's offset.
  engine::GameObject* facing = PutTruck(centre, 60);
  HexaTile* lonely = MakeTile({-5, 0, -5}, 0, board);
  engine::GameObject* blocked = PutTruck(lonely, 0);  // nothing ahead of it
  Step();
  float peakFacing = 1.f, peakBlocked = 1.f;
  // PeakScale raises the event for one truck at a time; here both trucks must answer the same
  // CheckWays, so their peaks are tracked side by side.
  EventRunner::CheckWays();
  for (int i = 0; i < 50; ++i) {
    Step();
    peakFacing = std::max(peakFacing, facing->transform().localScale().x);
    peakBlocked = std::max(peakBlocked, blocked->transform().localScale().x);
  }
  EXPECT_NEAR(peakFacing, RayDetector::kPulseScale, 0.02f);
  EXPECT_FLOAT_EQ(peakBlocked, 1.f);
  EXPECT_FALSE(lonely->GetComponent<RayDetector>()->availableNeighbour);
  EXPECT_TRUE(centre->GetComponent<RayDetector>()->availableNeighbour);
}

TEST_F(RayDetectorTest, AfterAnyNumberOfPulsesTheTruckIsBackAtItsScale) {
  HexaTile* start = MakeTile({0, 0, 0}, 0, nullptr);
  MakeTile({0, 0, kSpacing}, 0, nullptr);
  engine::GameObject* truck = PutTruck(start, 0);
  // Three different factors show that each axis returns to its own value and not to 1 or to a
  // shared one.
  truck->transform().SetLocalScale({0.8f, 0.5f, 1.5f});
  Step();
  // Each new probe arrives while the truck is still enlarged, so a pulse that took the current
  // scale as its resting one would make the truck drift. The 60 steps afterwards let the last
  // pulse run out.
  for (int i = 0; i < 5; ++i) {  // probes closer together than one pulse lasts
    EventRunner::CheckWays();
    Step(7);
  }
  Step(60);
  const engine::Vector3 s = truck->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 0.8f);
  EXPECT_FLOAT_EQ(s.y, 0.5f);
  EXPECT_FLOAT_EQ(s.z, 1.5f);
}

// The length of a vector does not matter, as the second line shows with a length of 2. A zero
// vector has no direction, and the result is then 0 instead of a division by zero length.
TEST(GridContainerAngle, MeasuresDegreesAndTreatsZeroAsNoAngle) {
  EXPECT_FLOAT_EQ(GridContainer::Angle({0, 0, 1}, {1, 0, 0}), 90.f);
  EXPECT_FLOAT_EQ(GridContainer::Angle({0, 0, 2}, {0, 0, -1}), 180.f);
  EXPECT_FLOAT_EQ(GridContainer::Angle({0, 0, 0}, {0, 0, 1}), 0.f);
}

}  // namespace
}  // namespace hex_testing
