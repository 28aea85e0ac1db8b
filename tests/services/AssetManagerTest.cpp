/*
 * Checks a registry that maps string keys to sprites, prefabs, materials and textures and is
 * filled from a data asset. The fixture writes a few small assets, and Load then writes a data
 * file that points at them and loads it without filling the registry. The tests call Initialize
 * themselves, because lookups find nothing before it, and compare prefabs with what the asset
 * database returns for the same path. The duplicate-key test relies on the lists being filled in a
 * fixed order.
 */
#include "platform/data/AssetDatabase.h"
#include "services/AssetManager.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>

namespace {

class AssetManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Asset("ui/CurrencyUI.prefab", R"({ "objects": [ { "id": "ui", "name": "CurrencyUI" } ] })");
    Asset("ui/Other.prefab", R"({ "objects": [ { "id": "o", "name": "Other" } ] })");
    Asset("sprites/Coin.sprite", R"({ "shape": "Coin", "size": [16, 16] })");
    Asset("materials/Body.material",
          R"({ "shader": "Lit", "colors": { "_Color": [1, 0, 0, 1] } })");
  }
  // The argument is pasted in as raw JSON, so a test can pass repeated keys. Coin is a key of both
  // sprites and materials while Body is a material only, which shows whether the kinds share keys.
  std::shared_ptr<AssetManager> Load(const std::string& prefabData) {
    Asset("data/Assets.asset", R"({ "type": "AssetManager",
        "spriteData": [ { "key": "Coin", "value": { "asset": "sprites/Coin.sprite" } } ],
        "prefabData": )" + prefabData +
                                   R"(,
        "materialData": [ { "key": "Coin", "value": { "asset": "materials/Body.material" } },
                          { "key": "Body", "value": { "asset": "materials/Body.material" } } ],
        "textureData": [] })");
    return engine->assets().Load<AssetManager>("data/Assets.asset");
  }
};

TEST_F(AssetManagerTest, FindsAssetsByKindAndExactKey) {
  auto registry = Load(R"([ { "key": "CurrencyUI", "value": { "asset": "ui/CurrencyUI.prefab" } },
                            { "key": "currencyui", "value": { "asset": "ui/Other.prefab" } } ])");
  EXPECT_EQ(registry->GetPrefab("CurrencyUI"), nullptr);  // nothing before Initialize
  registry->Initialize();
  EXPECT_EQ(registry->GetPrefab("CurrencyUI"),
            engine->assets().Load<engine::Prefab>("ui/CurrencyUI.prefab"));
  EXPECT_EQ(registry->GetPrefab("currencyui"),
            engine->assets().Load<engine::Prefab>("ui/Other.prefab"));
  EXPECT_NE(registry->GetSprite("Coin"), nullptr);
  EXPECT_NE(registry->GetMaterial("Coin"), nullptr);  // each kind has its own keys
  EXPECT_EQ(registry->GetSprite("Body"), nullptr);
  EXPECT_EQ(registry->GetTexture2D("Coin"), nullptr);
  EXPECT_EQ(registry->GetPrefab("Missing"), nullptr);
  EXPECT_THROW(registry->GetSprite(""), std::invalid_argument);
}

TEST_F(AssetManagerTest, ADuplicateKeyStopsTheFillAtThatPair) {
  auto registry = Load(R"([ { "key": "A", "value": { "asset": "ui/CurrencyUI.prefab" } },
                            { "key": "A", "value": { "asset": "ui/Other.prefab" } },
                            { "key": "B", "value": { "asset": "ui/Other.prefab" } } ])");
  // The sprites and the first A are already in when the second A, at index 1, throws. B and the
  // materials come after it, so the lookups below must not find them.
  try {
    registry->Initialize();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("prefabData[1]"), std::string::npos) << e.what();
  }
  EXPECT_NE(registry->GetSprite("Coin"), nullptr);  // earlier lists and pairs stay
  EXPECT_EQ(registry->GetPrefab("A"),
            engine->assets().Load<engine::Prefab>("ui/CurrencyUI.prefab"));
  EXPECT_EQ(registry->GetPrefab("B"), nullptr);
  EXPECT_EQ(registry->GetMaterial("Body"), nullptr);            // later lists are not loaded
  EXPECT_THROW(registry->Initialize(), std::invalid_argument);  // a second fill fails at once
}

}  // namespace
