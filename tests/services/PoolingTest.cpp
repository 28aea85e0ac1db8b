#include "core/events/EventManager.h"
#include "platform/object/GameObject.h"
#include "services/PoolingManager.h"
#include "support/GameFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using engine::GameObject;
using testing_support::GameTest;
using Veltrane::Managers::PoolingManager;
using Veltrane::Managers::Pool::PoolElement;

namespace {

// Three counted text copies that go back on disable, two black pieces that do not, growth-only
// currency entries, and a blue entry misnamed so that "Blue" cannot grow.
class PoolingTest : public GameTest {
 protected:
  PoolingManager& Boot() {
    Asset("pool/Piece.prefab",
          R"({ "objects": [ { "id": "root", "name": "Piece",
                              "components": [ { "type": "PoolElement" } ] } ] })");
    auto entry = [](const char* name, int count, bool back) {
      return std::string(R"({ "objectPrefab": { "asset": "pool/Piece.prefab" }, "poolName": ")") +
             name + "\", \"objectCount\": " + std::to_string(count) +
             ", \"goBackOnDisable\": " + (back ? "true" : "false") + " }";
    };
    Asset("data/Pooling.asset",
          R"({ "type": "ScriptablePooling", "poolObjects": [ )" + entry("Currency", 0, true) +
              ", " + entry("CurrencyDropElement", 0, true) + ", " + entry("CurrencyText", 3, true) +
              ", " + entry("Black", 2, false) + ", " + entry("Bleu", 0, true) + " ] }");
    TemplateCatalogue(2);
    root = GameTest::Boot();
    return *root->PoolingManager();
  }
  std::vector<GameObject*> Queue(PoolingManager& pools, PoolID id) {
    std::vector<GameObject*> out;
    if (const auto* q = pools.QueueOf(id))
      for (const auto& o : *q) out.push_back(o.get());
    return out;
  }
  void LevelFinish() { root->EventManager()->InvokeEvent(EventTypes::LevelFinish, nullptr); }
  Veltrane::Managers::MainManager* root = nullptr;
};

TEST_F(PoolingTest, BootFillsEachQueueOnceWithInactiveCopiesUnderThePoolParent) {
  PoolingManager& pools = Boot();
  const auto texts = Queue(pools, PoolID::CurrencyText);
  ASSERT_EQ(texts.size(), 3u);  // the boot's own deactivation returned none a second time
  for (GameObject* copy : texts) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), pools.PoolParent());
    EXPECT_EQ(copy->GetComponent<PoolElement>()->PoolId(), PoolID::CurrencyText);
    EXPECT_TRUE(copy->GetComponent<PoolElement>()->goBackOnDisable);
  }
  EXPECT_EQ(Queue(pools, PoolID::Black).size(), 2u);
  EXPECT_EQ(pools.objectPools.size(), 5u);  // one queue per entry, growth-only ones empty
  EXPECT_EQ(Queue(pools, PoolID::Currency).size(), 0u);
  // A second boot fill fails on the first queue that exists.
  EXPECT_THROW(pools.Initialize(), std::invalid_argument);
}

TEST_F(PoolingTest, HandsOutOldestFirstThenGrowsAndReturnsToTheBack) {
  PoolingManager& pools = Boot();
  const auto made = Queue(pools, PoolID::CurrencyText);
  std::vector<GameObject*> out;
  for (int i = 0; i < 4; ++i)
    out.push_back(pools.GetGameObjectById(PoolID::CurrencyText, engine::Vector3(1, 2, 3)));
  EXPECT_EQ(std::vector<GameObject*>(out.begin(), out.begin() + 3), made);
  GameObject* grown = out[3];
  EXPECT_EQ(grown->transform().parent(), pools.PoolParent());
  EXPECT_EQ(grown->GetComponent<PoolElement>()->PoolId(), PoolID::CurrencyText);
  EXPECT_TRUE(Queue(pools, PoolID::CurrencyText).empty());  // growth queues nothing
  for (GameObject* o : out) {
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform().position().y, 2.f, 1e-5f);
  }

  out[1]->SetActive(false);  // returns by deactivation
  out[0]->SetActive(false);
  EXPECT_EQ(Queue(pools, PoolID::CurrencyText), (std::vector<GameObject*>{out[1], out[0]}));
  EXPECT_EQ(pools.GetGameObjectById(PoolID::CurrencyText), out[1]);
  EXPECT_EQ(pools.GetGameObjectById(PoolID::CurrencyText), out[0]);
  // The scaled hand-out sets the local scale before activation.
  GameObject* scaled =
      pools.GetGameObjectById(PoolID::Currency, engine::Vector3(0, 0, 0),
                              engine::Quaternion(1, 0, 0, 0), engine::Vector3(2, 2, 2));
  EXPECT_EQ(scaled->transform().localScale(), engine::Vector3(2, 2, 2));
}

TEST_F(PoolingTest, LevelEndGathersMovedCopiesBackAndDeactivatesEveryActiveOne) {
  PoolingManager& pools = Boot();
  GameObject* text = pools.GetGameObjectById(PoolID::CurrencyText);
  GameObject* black = pools.GetGameObjectById(PoolID::Black);
  GameObject* board = GameObject::Create("Board");
  GameObject* other = GameObject::Create("Other");
  text->transform().SetParent(&board->transform());
  text->transform().SetParent(&other->transform());  // recorded once per move away
  ASSERT_EQ(pools.parentsChangedPoolObjects.size(), 2u);

  LevelFinish();
  EXPECT_TRUE(pools.parentsChangedPoolObjects.empty());
  EXPECT_EQ(text->transform().parent(), pools.PoolParent());
  EXPECT_FALSE(text->activeSelf());
  EXPECT_FALSE(black->activeSelf());
  const auto texts = Queue(pools, PoolID::CurrencyText);
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts.back(), text);
  // A piece that does not go back on disable idles outside its queue.
  EXPECT_EQ(Queue(pools, PoolID::Black).size(), 1u);
}

TEST_F(PoolingTest, FailuresLeaveWhatWasDoneBefore) {
  PoolingManager& pools = Boot();
  // No entry named "Blue": nothing is handed out, the queue that was added stays.
  EXPECT_THROW(pools.GetGameObjectById(PoolID::Blue), std::out_of_range);
  ASSERT_NE(pools.QueueOf(PoolID::Blue), nullptr);
  EXPECT_TRUE(pools.QueueOf(PoolID::Blue)->empty());
  // Explicit returns never add a queue.
  GameObject* stray = pools.GetGameObjectById(PoolID::CurrencyText);
  EXPECT_THROW(pools.GoBackToPool(PoolID::Red, *stray), std::out_of_range);
  EXPECT_FALSE(stray->activeSelf());  // the id form deactivated it first
  EXPECT_EQ(pools.QueueOf(PoolID::Red), nullptr);
  // A particle hand-out without a particle system fails once the object is out and active.
  EXPECT_THROW(pools.GetParticleById(PoolID::CurrencyText, stray->transform()), std::runtime_error);
  EXPECT_EQ(Queue(pools, PoolID::CurrencyText).size(), 2u);
}

TEST_F(PoolingTest, QuittingReturnsNothing) {
  PoolingManager& pools = Boot();
  GameObject* a = pools.GetGameObjectById(PoolID::CurrencyText);
  GameObject* b = pools.GetGameObjectById(PoolID::CurrencyText);
  engine->Quit();
  a->SetActive(false);
  b->SetActive(false);
  EXPECT_EQ(Queue(pools, PoolID::CurrencyText).size(), 1u);
}

}  // namespace
