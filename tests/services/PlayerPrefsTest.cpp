/*
 * Tests a registry of typed preferences that sits between the game and the preference store.
 * Initialize fills each entry from the store or writes its default there; after that, reads come
 * from memory and writes go to both. The fixture owns a store in a temporary folder and sets it as
 * the engine's current one, so a registry must be initialized while that store is in place.
 * Calling OpenStore again on the same folder plays the part of a later run.
 */
#include "platform/data/AssetDatabase.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "services/PlayerPrefsManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <memory>
#include <stdexcept>
#include <string>

using Veltrane::Managers::PlayerPrefsManager;

namespace {

class PlayerPrefsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OpenStore();
  }
  // The engine's pointer to the store is cleared before the store is destroyed, so nothing can
  // reach it through a dangling pointer.
  void TearDown() override {
    engine::SetPrefs(nullptr);
    store.reset();
    EngineTest::TearDown();
  }
  void OpenStore() {
    engine::SetPrefs(nullptr);
    // The old store has to be gone before the new one is built on the same folder. Assigning the
    // new one directly would construct it first, and for a moment two stores would be open on the
    // same data.
    store.reset();
    store = std::make_unique<engine::PreferenceStore>(data.path());
    engine::SetPrefs(store.get());
  }
  // A registry from a data file with one entry of each type (plus `extraStrings`).
  std::shared_ptr<PlayerPrefsManager> Registry(const std::string& path,
                                               const std::string& extraStrings = "") {
    Asset(path, R"({ "type": "PlayerPrefsManager",
        "StringPrefs": [ { "PrefName": "string1", "DefaultValue": "blue" })" +
                    extraStrings + R"( ],
        "FloatPrefs": [ { "PrefName": "float1", "DefaultValue": 0.5 } ],
        "IntPrefs": [ { "PrefName": "int1", "DefaultValue": 10 } ] })");
    return engine->assets().Load<PlayerPrefsManager>(path);
  }

  testing_support::TempFolder data;
  std::unique_ptr<engine::PreferenceStore> store;
};

TEST_F(PlayerPrefsTest, InitializeWritesDefaultsForMissingKeysAndKeepsStoredOnes) {
  struct Case {
    bool stored;
    const char* string;
    float real;
    int integer;
  };
  for (const Case c : {Case{false, "blue", 0.5f, 10}, Case{true, "red", 2.25f, 4}}) {
    SCOPED_TRACE(c.stored ? "stored" : "fresh");
    store->DeleteAll();
    if (c.stored) {
      store->SetString("string1", "red");
      store->SetFloat("float1", 2.25f);
      store->SetInt("int1", 4);
    }
    // This is a copy, so Initialize changes only this object and not the loaded asset, and it is
    // gone again before the next case.
    PlayerPrefsManager prefs = *Registry("data/Prefs.asset");
    prefs.Initialize();
    EXPECT_EQ(prefs.GetString(PrefStringID::string1), c.string);
    EXPECT_EQ(prefs.GetFloat(PrefFloatID::float1), c.real);
    EXPECT_EQ(prefs.GetInt(PrefIntID::int1), c.integer);
    EXPECT_EQ(store->GetString("string1"), c.string);
    EXPECT_EQ(store->GetFloat("float1"), c.real);
    EXPECT_EQ(store->GetInt("int1"), c.integer);
  }
}

TEST_F(PlayerPrefsTest, WritesReachMemoryAndTheStoreAtOnceAndSurviveAReopen) {
  auto prefs = Registry("data/Prefs.asset");
  prefs->Initialize();
  prefs->SetString(PrefStringID::string1, "green");
  prefs->SetFloat(PrefFloatID::float1, -1.5f);
  prefs->SetInt(PrefIntID::int1, 77);
  EXPECT_EQ(store->GetString("string1"), "green");
  // Reads come from memory, not the store.
  store->DeleteKey("string1");
  EXPECT_EQ(prefs->GetString(PrefStringID::string1), "green");
  // Puts back the key deleted above, so that the reopened store has it.
  prefs->SetString(PrefStringID::string1, "green");

  OpenStore();  // a later run
  // A second path gives a separate registry with the file's defaults. The one loaded earlier still
  // holds the written values in memory, so reading through it would prove nothing about the store.
  auto again = Registry("data/Again.asset");
  again->Initialize();
  EXPECT_EQ(again->GetString(PrefStringID::string1), "green");
  EXPECT_EQ(again->GetFloat(PrefFloatID::float1), -1.5f);
  EXPECT_EQ(again->GetInt(PrefIntID::int1), 77);
}

TEST_F(PlayerPrefsTest, LookupsReachTheFirstEntryOfTheNameAndFailWithoutOne) {
  auto prefs = Registry("data/Prefs.asset", R"(, { "PrefName": "string1", "DefaultValue": "x" })");
  store->SetString("string1", "kept");
  prefs->Initialize();
  ASSERT_EQ(prefs->StringPrefs.size(), 2u);
  EXPECT_EQ(prefs->StringPrefs[1].GetStringValue(), "kept");  // both are loaded
  // A write stops at the first entry with the name. The second keeps its old value in memory,
  // although both stand for the same key in the store.
  prefs->SetString(PrefStringID::string1, "new");
  EXPECT_EQ(prefs->StringPrefs[0].GetStringValue(), "new");
  EXPECT_EQ(prefs->StringPrefs[1].GetStringValue(), "kept");

  // The id is matched by its name, int1, so after this change no entry answers to it. The lookup
  // fails before anything is written, under either spelling.
  prefs->IntPrefs[0].PrefName = "Int1";  // names match exactly, case included
  EXPECT_THROW(prefs->GetInt(PrefIntID::int1), std::out_of_range);
  EXPECT_THROW(prefs->SetInt(PrefIntID::int1, 5), std::out_of_range);
  EXPECT_EQ(store->GetInt("int1"), 10);  // the failed write stored nothing
  EXPECT_FALSE(store->HasKey("Int1"));
}

TEST_F(PlayerPrefsTest, TheFirstRegistryKeepsTheInstanceWhileItExists) {
  auto first = std::make_unique<PlayerPrefsManager>();
  first->Initialize();
  auto second = std::make_unique<PlayerPrefsManager>();
  second->Initialize();
  EXPECT_EQ(PlayerPrefsManager::Instance(), first.get());
  first.reset();
  // The second registry did not take the instance while the first existed, and it has to be
  // initialized again to take it now. Destroying the holder clears the instance, as the last check
  // shows.
  second->Initialize();
  EXPECT_EQ(PlayerPrefsManager::Instance(), second.get());
  second.reset();
  EXPECT_EQ(PlayerPrefsManager::Instance(), nullptr);
}

}  // namespace
