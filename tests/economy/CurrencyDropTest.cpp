// The currency drop and fly effects in the booted game: pieces, icons and texts from the real
// pools, the real HUD displays and currencies; the amount is earned once, when the icon lands or
// the text has popped, and never for a piece switched off while it rests.
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "economy/CurrencyDropElementController.h"
#include "economy/CurrencyDropManager.h"
#include "economy/CurrencyDropText.h"
#include "economy/CurrencyFlyIcon.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "services/PoolingManager.h"
#include "support/GameFixture.h"
#include "ui/CurrencyUI.h"
#include "ui/GamePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::GameObject;
using Veltrane::Managers::CurrencyDropElementController;
using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::CurrencyArgs;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

// Every CurrencyEarned raised, with the frame it came on.
struct EarnLog {
  struct Earned {
    int amount;
    int64_t frame;
  };
  std::vector<Earned> earned;
  engine::Engine* engine = nullptr;
  void OnEarned(EventArgs* args) {
    earned.push_back({static_cast<CurrencyArgs*>(args)->changeAmount, engine->time().frameCount});
  }
};

constexpr float kRest = 0.5f;
constexpr float kJumpPower = 1.f;
constexpr float kJumpTime = 0.5f;

class CurrencyDropTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TemplateCatalogue(2);
    root = Boot();
    ASSERT_TRUE(WaitForLevel());
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 10, -8});
    camera->transform().SetEulerAngles({50, 0, 0});
    camera->AddComponent<engine::Camera>();
    earnings.engine = engine.get();
    root->EventManager()->Register(EventTypes::CurrencyEarned,
                                   EventHandler::Bind<&EarnLog::OnEarned>(&earnings), false);
  }
  Veltrane::Managers::PoolingManager& Pools() { return *root->PoolingManager(); }
  Veltrane::Managers::Menu::CurrencyUI& Display() {
    return *root->MenuManager()->GamePanel()->currencyPanels.at(0);
  }
  int Coins() { return root->CurrencyManager()->At(0).currencyAmount; }
  bool Queued(PoolID id, const GameObject* object) {
    const auto& q = *Pools().QueueOf(id);
    return std::count_if(q.begin(), q.end(), [&](const auto& r) { return r.get() == object; }) == 1;
  }
  // The piece handed out last: the pool hands out its oldest copy first.
  GameObject* Drop(CurrencyDropElement look, bool fly, int amount) {
    GameObject* next = Pools().QueueOf(PoolID::CurrencyDropElement)->front().get();
    root->CurrencyDropManager()->CurrencyDropElement(look, {1, 0.5f, 2}, {1, 1, 1}, amount, 0, fly,
                                                     kRest, kJumpPower, kJumpTime);
    return next;
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until the piece has left the ground and handed on its icon or text.
  GameObject* WaitForHandOn(GameObject* piece, PoolID id) {
    GameObject* next = Pools().QueueOf(id)->front().get();
    EXPECT_TRUE(StepUntil([&] { return !piece->activeSelf(); }, 120));
    return next;
  }

  MainManager* root = nullptr;
  GameObject* camera = nullptr;
  EarnLog earnings;
};

TEST_F(CurrencyDropTest, AFlyingIconLandsInTheHudDisplayAndEarnsOnceWhenItLands) {
  const int before = Coins();
  GameObject* piece = Drop(CurrencyDropElement::Coin, true, 25);
  ASSERT_TRUE(piece->activeSelf());
  const auto* controller = piece->GetComponent<CurrencyDropElementController>();
  // Only the third visual, the coin, shows.
  const engine::Transform& visuals = piece->transform();
  ASSERT_EQ(visuals.childCount(), 3);
  EXPECT_FALSE(visuals.GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(visuals.GetChild(1)->gameObject().activeSelf());
  EXPECT_TRUE(visuals.GetChild(2)->gameObject().activeSelf());
  EXPECT_EQ(piece->transform().localScale(), engine::Vector3(0, 0, 0));

  StepSeconds(kJumpTime + 0.05);
  EXPECT_NEAR(piece->transform().position().y, 0.f, 1e-4f);  // on the ground, within reach
  EXPECT_LE(std::abs(piece->transform().position().x - 1.f), 1.5f);
  EXPECT_LE(std::abs(piece->transform().position().z - 2.f), 1.5f);
  EXPECT_EQ(piece->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_TRUE(controller->resting());

  GameObject* icon = WaitForHandOn(piece, PoolID::Currency);
  const int64_t leftGround = engine->time().frameCount;
  EXPECT_TRUE(Queued(PoolID::CurrencyDropElement, piece));
  ASSERT_TRUE(icon->activeSelf());
  EXPECT_EQ(icon->transform().parent(), &Display().transform());
  EXPECT_TRUE(earnings.earned.empty());
  EXPECT_EQ(Coins(), before);

  ASSERT_TRUE(StepUntil([&] { return !earnings.earned.empty(); }, 120));
  EXPECT_EQ(earnings.earned[0].frame - leftGround, 60);  // one second after it left the ground
  EXPECT_EQ(Coins(), before + 25);
  EXPECT_EQ(Display().currencyAmountText->text(), std::to_string(before + 25));
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_TRUE(Queued(PoolID::Currency, icon));
  // It came down over the display's own icon, at its size.
  const engine::Rect landed = engine::RectOf(*icon)->worldRect();
  const engine::Rect target =
      engine::RectOf(Display().flyCurrencyTargetTransform->gameObject())->worldRect();
  EXPECT_NEAR(landed.center().x, target.center().x, 0.5f);
  EXPECT_NEAR(landed.center().y, target.center().y, 0.5f);
  EXPECT_NEAR(landed.width, target.width, 0.5f);
  StepSeconds(2);
  EXPECT_EQ(earnings.earned.size(), 1u);
}

TEST_F(CurrencyDropTest, AnAmountTextPopsToThreeQuartersAndEarnsWhenItHasPopped) {
  const int before = Coins();
  GameObject* piece = Drop(CurrencyDropElement::Diamond, false, 40);
  EXPECT_TRUE(piece->transform().GetChild(1)->gameObject().activeSelf());
  GameObject* text = WaitForHandOn(piece, PoolID::CurrencyText);
  const int64_t started = engine->time().frameCount;
  ASSERT_TRUE(text->activeSelf());
  EXPECT_EQ(text->GetComponent<Veltrane::Managers::CurrencyDropText>()->TargetText->text(), "+40");
  EXPECT_EQ(text->transform().parent(), &Display().transform());

  ASSERT_TRUE(StepUntil([&] { return !earnings.earned.empty(); }, 120));
  EXPECT_EQ(engine->time().frameCount - started, 30);  // half a second after it started
  EXPECT_NEAR(text->transform().localScale().x, 0.75f, 1e-4f);
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(text->activeSelf());  // it shrinks away after the earning

  ASSERT_TRUE(StepUntil([&] { return !text->activeSelf(); }, 60));
  EXPECT_NEAR(text->transform().localScale().x, 0.f, 1e-4f);
  EXPECT_TRUE(Queued(PoolID::CurrencyText, text));
  EXPECT_EQ(earnings.earned.size(), 1u);
}

TEST_F(CurrencyDropTest, APieceSwitchedOffWhileItRestsNeverEarns) {
  const int before = Coins();
  GameObject* piece = Drop(CurrencyDropElement::Dollar, true, 30);
  StepSeconds(kJumpTime + 0.1);
  ASSERT_TRUE(piece->GetComponent<CurrencyDropElementController>()->resting());
  const size_t iconsQueued = Pools().QueueOf(PoolID::Currency)->size();

  // The level-end reset switches every pooled object off.
  root->EventManager()->InvokeEvent(EventTypes::LevelFinish, nullptr);
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_TRUE(Queued(PoolID::CurrencyDropElement, piece));
  StepSeconds(3);
  EXPECT_TRUE(earnings.earned.empty());
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(Pools().QueueOf(PoolID::Currency)->size(), iconsQueued);  // no icon was started
}

TEST_F(CurrencyDropTest, AnIconHiddenOnItsWayStillEarnsOnceOnTimeAndIsNotHandedOutMeanwhile) {
  const int before = Coins();
  GameObject* piece = Drop(CurrencyDropElement::Coin, true, 25);
  GameObject* icon = WaitForHandOn(piece, PoolID::Currency);
  StepSeconds(0.3);
  // The HUD display hides, then the level-end reset gathers the icon back under the pool parent.
  Display().gameObject().SetActive(false);
  root->EventManager()->InvokeEvent(EventTypes::LevelFinish, nullptr);
  Display().gameObject().SetActive(true);
  EXPECT_FALSE(Queued(PoolID::Currency, icon));  // still in flight
  EXPECT_TRUE(earnings.earned.empty());

  StepSeconds(0.75);
  ASSERT_EQ(earnings.earned.size(), 1u);
  EXPECT_EQ(Coins(), before + 25);
  EXPECT_TRUE(Queued(PoolID::Currency, icon));
  StepSeconds(2);
  EXPECT_EQ(earnings.earned.size(), 1u);
}

// The HUD's canvas scaled to a tall phone (1170 / 540 pixels per unit): an icon from the pool
// (outside the canvas) lands at the display's own icon size, and a text popped at the screen's
// edge is kept inside it at its size on screen.
class CurrencyDropOnATallPhoneTest : public CurrencyDropTest {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1170, 2532);
    CurrencyDropTest::SetUp();
  }
  void TearDown() override {
    CurrencyDropTest::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
};

TEST_F(CurrencyDropOnATallPhoneTest, IconsLandAtTheDisplaysSizeAndTextsStayOnScreen) {
  const engine::Rect target =
      engine::RectOf(Display().flyCurrencyTargetTransform->gameObject())->worldRect();
  GameObject* icon = WaitForHandOn(Drop(CurrencyDropElement::Coin, true, 5), PoolID::Currency);
  ASSERT_TRUE(StepUntil([&] { return !earnings.earned.empty(); }, 120));
  const engine::Rect landed = engine::RectOf(*icon)->worldRect();
  EXPECT_NEAR(landed.width, target.width, 0.5f);
  EXPECT_NEAR(landed.center().x, target.center().x, 0.5f);
  EXPECT_NEAR(landed.center().y, target.center().y, 0.5f);

  // Far to the right of the board: the text is pulled in until its popped size fits.
  root->CurrencyDropManager()->CurrencyText({40, 0, 2}, 7, 0, 0.75f);
  GameObject* text = nullptr;
  for (auto* t : engine::FindObjectsOfType<Veltrane::Managers::CurrencyDropText>())
    if (t->TargetText->text() == "+7") text = &t->gameObject();
  ASSERT_NE(text, nullptr);
  StepSeconds(0.5);  // popped
  const engine::Rect popped = engine::RectOf(*text)->worldRect();
  EXPECT_LE(popped.xMax(), static_cast<float>(engine::Screen::width()) + 0.5f);
  EXPECT_GE(popped.x, -0.5f);
}

}  // namespace
