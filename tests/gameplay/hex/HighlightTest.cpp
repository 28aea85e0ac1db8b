// Tile highlighting through "_SelectedColor" and the drifting background gradient.
#include "core/events/EventRunner.h"
#include "gameplay/hex/BlackoutController.h"
#include "gameplay/hex/ColorController.h"
#include "gameplay/hex/HexFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace hex_testing {
namespace {

using Veltrane::Managers::Events::EventRunner;

// Tests here fix the value BlackoutController leaves in a material's "_SelectedColor", both when
// bus events drive it and when its own methods are called.
class HighlightTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    BootGame();
  }
  // The object stays inactive while it is assembled, so the controller wakes with both materials
  // and keepColors already in place. The start value goes into the second material only, which is
  // the slot Shown reads.
  BlackoutController* MakeHighlighted(bool keepColors, float startValue = 1.f) {
    engine::GameObject* go = engine::GameObject::Create("Tile");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto base = std::make_shared<engine::Material>("Tile");
    auto highlight = std::make_shared<engine::Material>("Tile");
    highlight->SetFloat("_SelectedColor", startValue);
    renderer->SetSharedMaterials({base, highlight});
    auto* controller = go->AddComponent<BlackoutController>();
    controller->keepColors = keepColors;
    go->SetActive(true);
    return controller;
  }
  // Valid only for a renderer with at least two materials; the one-material test below reads slot
  // 0 itself.
  static float Shown(BlackoutController* c) {
    return c->mesh->materials()[1]->GetFloat("_SelectedColor");
  }
  // The extra 0.05 s carries the clock past the end of the fade, so the float comparisons see the
  // final value and not one still moving.
  void Fade() { StepSeconds(BlackoutController::kFadeSeconds + 0.05f); }
};

// Starting one piece at 0.8 keeps the outcomes apart: it must stay at 0.8 through the blackout,
// and Colorize must then bring it to 1, not back to where it began.
TEST_F(HighlightTest, BlackoutDimsToHalfAndColorizeRestores) {
  BlackoutController* dims = MakeHighlighted(false);
  BlackoutController* keeps = MakeHighlighted(true, 0.8f);
  EventRunner::Blackout();
  // No step has run yet, so the copy has to happen inside the Blackout call itself and not during
  // the fade.
  EXPECT_FLOAT_EQ(keeps->colorachange, 0.8f);  // copied even though it keeps its colours
  Fade();
  EXPECT_FLOAT_EQ(dims->colorachange, BlackoutController::kDimmed);
  EXPECT_FLOAT_EQ(Shown(dims), BlackoutController::kDimmed);
  EXPECT_FLOAT_EQ(Shown(keeps), 0.8f);

  EventRunner::Colorize();
  Fade();
  EXPECT_FLOAT_EQ(Shown(dims), 1.f);
  EXPECT_FLOAT_EQ(Shown(keeps), 1.f);
}

// A piece drawn with one material (a tile's body) carries the value in the material it draws.
TEST_F(HighlightTest, ARendererWithOneMaterialDimsThatMaterial) {
  engine::GameObject* go = engine::GameObject::Create("Body");
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto body = std::make_shared<engine::Material>("Tile");
  body->SetFloat("_SelectedColor", 1.f);
  renderer->SetSharedMaterials({body});
  go->AddComponent<BlackoutController>();
  go->SetActive(true);
  EventRunner::Blackout();
  Fade();
  EXPECT_FLOAT_EQ(renderer->materials()[0]->GetFloat("_SelectedColor"),
                  BlackoutController::kDimmed);
  EventRunner::Colorize();
  Fade();
  EXPECT_FLOAT_EQ(renderer->materials()[0]->GetFloat("_SelectedColor"), 1.f);
}

TEST_F(HighlightTest, SelectedAndDeSelectedFadeBetweenDarkestAndFull) {
  BlackoutController* c = MakeHighlighted(false);
  c->DeSelected();
  Fade();
  EXPECT_FLOAT_EQ(Shown(c), 0.f);
  c->Selected();
  Fade();
  EXPECT_FLOAT_EQ(Shown(c), 1.f);
  // Despite its name, a set canchangecolor makes DeSelected leave the value alone: it is still 1
  // after a whole fade, where the same call above ended at 0.
  c->canchangecolor = true;
  c->DeSelected();
  Fade();
  EXPECT_FLOAT_EQ(Shown(c), 1.f);
}

TEST_F(HighlightTest, ATileLiftDimsTheOtherTilesAndItsSettleRestoresThem) {
  BlackoutController* other = MakeHighlighted(false);
  MakeDetector();
  MakeTile({0, 0, 0}, 0, nullptr);
  Step();
  TapWorld({0, 0, 0});
  // This wait must outlast the dimming fade and yet end before the tile settles, because settling
  // raises Colorize and would start the way back to 1.
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(Shown(other), BlackoutController::kDimmed);
  // The sequence ends 0.3 s before this wait does, which leaves that long for the restoring fade
  // to finish.
  StepSeconds(kSequenceSeconds);
  EXPECT_FLOAT_EQ(Shown(other), 1.f);
}

class ColorControllerTest : public HexTest {
 protected:
  void SetUp() override {
    HexTest::SetUp();
    Asset("data/OnePalette.asset", R"({ "type": "ColorPalette", "colors": [
      { "blockColor": [1, 1, 1, 1], "TopColor": [1, 0, 0, 1], "BottomColor": [0, 0, 1, 1] } ] })");
    // The three top colours differ (red, green, blue), so comparing TopColor alone is enough to
    // tell which set stands at an index.
    Asset("data/ThreePalette.asset", R"({ "type": "ColorPalette", "colors": [
      { "blockColor": [1, 1, 1, 1], "TopColor": [1, 0, 0, 1], "BottomColor": [0, 1, 0, 1] },
      { "blockColor": [1, 1, 1, 1], "TopColor": [0, 1, 0, 1], "BottomColor": [0, 0, 1, 1] },
      { "blockColor": [1, 1, 1, 1], "TopColor": [0, 0, 1, 1], "BottomColor": [1, 0, 0, 1] } ] })");
    BootGame();
  }
  // Awake reads the palette, so the object is activated only after every field is filled in.
  ColorController* Make(const char* palette, float delta, float speed) {
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->SetActive(false);
    auto* c = go->AddComponent<ColorController>();
    c->colorPalette = engine->assets().Load<ColorPalette>(palette);
    c->backgroundMat = std::make_shared<engine::Material>("Gradient");
    c->delta = delta;
    c->bgTransitionSpeed = speed;
    go->SetActive(true);
    return c;
  }
};

// A delta of 0.3 must leave no offset when there is a single set: the material ends on the set's
// own red and blue.
TEST_F(ColorControllerTest, OneSetSettlesOnThatSetAndStays) {
  ColorController* c = Make("data/OnePalette.asset", 0.3f, 5.f);
  StepSeconds(12.f);
  EXPECT_EQ(c->backgroundMat->GetColor("_TopColor"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(c->backgroundMat->GetColor("_BottomColor"), engine::Color(0, 0, 1, 1));
}

// No set may keep its index, so three sets allow just two orders: 1, 2, 0 or 2, 0, 1. The
// palette's first set is still red afterwards, which shows that the reordering is confined to the
// controller's own list.
TEST_F(ColorControllerTest, ShuffleMovesEverySetAndLeavesTheAssetAlone) {
  ColorController* c = Make("data/ThreePalette.asset", 0.f, 0.f);
  auto palette = engine->assets().Load<ColorPalette>("data/ThreePalette.asset");
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(c->colors[i].TopColor, palette->colors[i].TopColor);
  EXPECT_EQ(palette->colors[0].TopColor, engine::Color(1, 0, 0, 1));
}

TEST_F(ColorControllerTest, WithDeltaZeroTheTargetsAreTheSetsOwnColours) {
  ColorController* c = Make("data/ThreePalette.asset", 0.f, 0.f);
  // Reset's own nextColor ran before the indices went back to 0 and 1: targets from set 1.
  EXPECT_EQ(c->bgIndexFrom, 0);
  EXPECT_EQ(c->topBGTo, c->colors[1].TopColor);
  EXPECT_EQ(c->bottomBGTo, c->colors[1].BottomColor);
  EXPECT_EQ(c->bgTopColor, c->colors[0].TopColor);
  // nextColor aims at the set of the new bgIndexFrom, not of bgIndexTo. Here the indices go from 0
  // and 1 to 1 and 2, so set 1 is picked a second time and the targets do not move.
  c->nextColor();
  EXPECT_EQ(c->bgIndexFrom, 1);
  EXPECT_EQ(c->bgIndexTo, 2);
  EXPECT_EQ(c->topBGTo, c->colors[1].TopColor);
  // With three sets the next two calls take bgIndexFrom from 1 to 2 and then back to 0.
  c->nextColor();
  c->nextColor();  // wraps around
  EXPECT_EQ(c->bgIndexFrom, 0);
  EXPECT_EQ(c->topBGTo, c->colors[0].TopColor);
}

TEST_F(ColorControllerTest, AFullStepJumpsToTheTargetsAndTakesTheNextSetOnTheSameFrame) {
  ColorController* c = Make("data/ThreePalette.asset", 0.f, 1000.f);
  // Copied before the step, since arriving takes the next set and writes both targets anew.
  const engine::Color firstTop = c->topBGTo;
  const engine::Color firstBottom = c->bottomBGTo;
  Step();
  EXPECT_EQ(c->backgroundMat->GetColor("_TopColor"), firstTop);
  EXPECT_EQ(c->backgroundMat->GetColor("_BottomColor"), firstBottom);
  // The index has to show the arrival, because with delta 0 this first change picks set 1 again
  // and leaves the targets equal.
  EXPECT_EQ(c->bgIndexFrom, 1);  // arrived: the next set was taken at once
}

TEST_F(ColorControllerTest, APaletteWithoutSetsIsNamedInTheError) {
  Asset("data/Empty.asset", R"({ "type": "ColorPalette", "colors": [] })");
  engine::GameObject* go = engine::GameObject::Create("Background");
  // The object is left inactive so that Awake runs only through the direct call, inside
  // EXPECT_THROW, and not on activation.
  go->SetActive(false);
  auto* c = go->AddComponent<ColorController>();
  c->colorPalette = engine->assets().Load<ColorPalette>("data/Empty.asset");
  EXPECT_THROW(c->Awake(), std::invalid_argument);
}

}  // namespace
}  // namespace hex_testing
