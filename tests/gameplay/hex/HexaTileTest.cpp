// Tapping tiles: the lift-turn-settle sequence, the one-tile-at-a-time gate and the events.
#include "core/MainManager.h"
#include "gameplay/hex/HexFixture.h"
#include "gameplay/hex/HexTapCounter.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"
#include "support/FullScreenImage.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace hex_testing {
namespace {

class HexaTileTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
    detector = MakeDetector();
    tile = MakeTile({0, 0, 0}, 0, nullptr);
    other = MakeTile({0, 0, kSpacing}, 0, nullptr);
    MakeGaps();
    Step();
  }
  float Height(const HexaTile* t) const { return t->transform().position().y; }

  TileDetector* detector = nullptr;
  HexaTile* tile = nullptr;
  HexaTile* other = nullptr;
};

TEST_F(HexaTileTest, ATapLiftsTurnsAndSettlesTheTileWithOneBlackoutAndOneCheckWays) {
  TapWorld(tile->transform().position());
  EXPECT_TRUE(tile->up);
  EXPECT_FALSE(detector->canclick);
  EXPECT_EQ(detector->activeTile.get(), tile);
  EXPECT_EQ(log.Count("Blackout"), 1);

  StepSeconds(HexaTile::kLiftSeconds);  // lifted, turning
  EXPECT_NEAR(Height(tile), HexaTile::kLiftHeight, 1e-3f);
  EXPECT_TRUE(tile->rotating);

  StepSeconds(HexaTile::kTurnSeconds);  // turned, settling
  EXPECT_FALSE(tile->rotating);
  EXPECT_NEAR(Yaw(tile), 60.f, 0.5f);
  EXPECT_EQ(log.Count("CheckWays"), 0);

  StepSeconds(HexaTile::kSettleSeconds + 0.05f);
  EXPECT_NEAR(Height(tile), 0.f, 1e-4f);
  EXPECT_NEAR(Yaw(tile), 60.f, 1e-3f);
  EXPECT_FALSE(tile->up);
  EXPECT_TRUE(detector->canclick);
  EXPECT_FALSE(detector->activeTile);
  EXPECT_EQ(log.Count("Blackout"), 1);
  EXPECT_EQ(log.Count("CheckWays"), 1);
}

TEST_F(HexaTileTest, EventsComeInTheOrderBlackoutCheckWaysColorizeCheckWin) {
  TapWorld(tile->transform().position());
  StepSeconds(kSequenceSeconds + 0.1f);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"Blackout", "CheckWays", "Colorize", "CheckWin"}));
}

TEST_F(HexaTileTest, OnlyOneTileAtATime) {
  TapWorld(tile->transform().position());
  TapWorld(other->transform().position());  // canclick is off: ignored
  EXPECT_FALSE(other->up);
  StepSeconds(kSequenceSeconds + 0.1f);
  EXPECT_NEAR(Yaw(other), 0.f, 1e-3f);
  EXPECT_EQ(log.Count("Blackout"), 1);

  TapWorld(other->transform().position());  // the first has settled: accepted
  EXPECT_TRUE(other->up);
}

TEST_F(HexaTileTest, SixTapsBringTheTileBackToWhereItStarted) {
  for (int i = 0; i < 6; ++i) {
    TapWorld(tile->transform().position());
    StepSeconds(kSequenceSeconds + 0.1f);
  }
  const float yaw = Yaw(tile);
  EXPECT_TRUE(yaw < 1e-2f || yaw > 360.f - 1e-2f) << yaw;
  EXPECT_NEAR(Height(tile), 0.f, 1e-4f);
  EXPECT_EQ(log.Count("CheckWays"), 6);
}

TEST_F(HexaTileTest, ATapOnNothingChangesNothing) {
  TapWorld({0, 0, 100});  // beyond the gaps too
  Step(10);
  EXPECT_FALSE(tile->up);
  EXPECT_TRUE(detector->canclick);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(HexaTileTest, ATapOverTheUserInterfaceLeavesTheBoardAlone) {
  // A full-screen panel catches the pointer before the board does.
  engine::GameObject* canvas = testing_support::MakeFullScreenImage();
  Step();
  TapWorld(tile->transform().position());
  EXPECT_FALSE(tile->up);
  EXPECT_TRUE(log.events.empty());

  engine::DestroyImmediate(canvas);
  Step();
  TapWorld(tile->transform().position());
  EXPECT_TRUE(tile->up);
}

TEST_F(HexaTileTest, SecondUpAndSecondRotateDoNothing) {
  tile->UP();
  tile->UP();
  EXPECT_EQ(log.Count("Blackout"), 1);
  StepSeconds(HexaTile::kLiftSeconds + 0.05f);
  ASSERT_TRUE(tile->rotating);
  tile->Rotate();  // a second turn would end at 120 degrees
  StepSeconds(HexaTile::kTurnSeconds + HexaTile::kSettleSeconds + 0.1f);
  EXPECT_NEAR(Yaw(tile), 60.f, 1e-3f);
  EXPECT_EQ(log.Count("CheckWays"), 1);
}

// Taps re-enabled while a tile is busy (the camera controls do this 0.2 s after a release).
TEST_F(HexaTileTest, ATapElsewhereWhileBusyCutsTheSequenceShortAndTheTileStillComesToRest) {
  struct Case {
    const char* what;
    float after;            // seconds after the first tap
    engine::Vector3 where;  // the second tap
  };
  for (const Case& c : {Case{"another tile while lifting", 0.15f, {0, 0, kSpacing}},
                        Case{"another tile while turning", 0.5f, {0, 0, kSpacing}},
                        Case{"a gap while turning", 0.5f, {5, 0, 5}}}) {
    SCOPED_TRACE(c.what);
    log.events.clear();
    tile->transform().SetEulerAngles({0, 0, 0});
    TapWorld(tile->transform().position());
    StepSeconds(c.after);
    detector->canclick = true;
    TapWorld(c.where);
    EXPECT_FALSE(other->up);
    EXPECT_EQ(detector->activeTile.get(), tile);
    StepSeconds(2.f);
    EXPECT_NEAR(Height(tile), 0.f, 1e-4f);
    EXPECT_FALSE(tile->up);
    EXPECT_TRUE(detector->canclick);
  }
}

TEST_F(HexaTileTest, TheLateEndOfACutShortSequenceLeavesTheNextBusyTileInCharge) {
  TapWorld(tile->transform().position());
  StepSeconds(0.5f);  // turning
  detector->canclick = true;
  TapWorld(other->transform().position());  // cuts the first tile's sequence short
  StepSeconds(0.2f);  // ended early; its own turn has ended too and it settles again
  EXPECT_FALSE(detector->activeTile);
  detector->canclick = true;  // as the camera controls do after a release
  TapWorld(other->transform().position());
  ASSERT_EQ(detector->activeTile.get(), other);
  StepSeconds(0.2f);  // the first tile's late end
  EXPECT_FALSE(tile->up);
  EXPECT_EQ(detector->activeTile.get(), other);
  EXPECT_FALSE(detector->canclick);
  StepSeconds(kSequenceSeconds);
  EXPECT_FALSE(detector->activeTile);
  EXPECT_TRUE(detector->canclick);
  EXPECT_NEAR(Yaw(other), 60.f, 1e-3f);
}

// A hex board has no move budget: the HUD's moves pill counts the taps that turned a tile, under
// its own caption, until the level ends.
TEST_F(HexaTileTest, TheMovesPillCountsTheTapsThatTurnATile) {
  auto* panel = Veltrane::Managers::MainManager::Instance()->MenuManager()->GamePanel();
  const engine::Text& caption = *panel->movesCaption;
  const engine::Text& pill = *panel->leftMoves;
  EXPECT_EQ(caption.text(), "MOVES");
  engine::GameObject* board = engine::GameObject::Create("Board");
  board->AddComponent<HexTapCounter>();
  EXPECT_EQ(caption.text(), "TAPS");
  EXPECT_EQ(pill.text(), "0");
  TapWorld(tile->transform().position());
  EXPECT_EQ(pill.text(), "1");
  StepSeconds(0.5f);
  detector->canclick = true;
  TapWorld(other->transform().position());  // only cuts the first tile's turn short
  EXPECT_EQ(pill.text(), "1");
  StepSeconds(1.f);
  TapWorld(other->transform().position());
  EXPECT_EQ(pill.text(), "2");
  panel->LevelRestart(nullptr);  // the level's end: the next level writes its own count
  EXPECT_EQ(caption.text(), "MOVES");
  EXPECT_EQ(pill.text(), "");
}

}  // namespace
}  // namespace hex_testing
