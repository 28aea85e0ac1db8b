/*
 * Checks how variable assets take values from the publisher SDK and fall back to what their asset
 * files hold. Values reach the SDK by two routes: a test sets them directly and then pulls them
 * with GetFromRemote, or it writes a JSON file into the data folder, which must be there before
 * the engine starts. The variable assets a test makes for itself are likewise written before Boot.
 * Expected values come from the JSON written here or from the shipped assets, so changing a
 * shipped reward or move count changes them too.
 */
#include "core/events/EventManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/Required.h"
#include "platform/sdk/PublisherSdk.h"
#include "services/RemoteConfigGetter.h"
#include "support/GameFixture.h"

#include <fstream>
#include <stdexcept>
#include <string>

using testing_support::GameTest;

namespace {

using RemoteConfigTest = GameTest;

TEST_F(RemoteConfigTest, VariablesKeepTheirEditorValuesAndRefreshAfterEveryLevelLoad) {
  TemplateCatalogue(3);
  Asset("data/Flag.asset", R"({ "type": "BoolVariable", "name": "flag", "value": true })");
  Asset("data/Count.asset",
        R"({ "type": "IntVariable", "name": "count", "ownName": "count-key", "value": 4 })");
  auto* root = Boot();
  auto* getter = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigGetter>();
  auto flag = engine->assets().Load<BoolVariable>("data/Flag.asset");
  auto count = engine->assets().Load<IntVariable>("data/Count.asset");
  getter->variables = {flag, count};
  getter->Initialize();
  const auto* chain = root->EventManager()->ChainOf(EventTypes::LevelLoaded).handlers();
  ASSERT_NE(chain, nullptr);
  // Boot has already put the fixture's watcher on LevelLoaded, so finding the getter at the back
  // shows that Initialize added its own handler after it.
  EXPECT_EQ(chain->back().target(), getter);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_TRUE(flag->value);
  EXPECT_EQ(count->value, 4);
  EXPECT_EQ(count->name, "count-key");
  // IntVariable has a name member that hides the base one: "ownName" fills the derived member and
  // "name" the base, which the cast reaches.
  EXPECT_EQ(static_cast<ScriptableVariable&>(*count).name, "count");

  // The two real variables hold indices 0 and 1, so the null lands at 2 and the error has to name
  // that index.
  getter->variables.push_back(nullptr);
  try {
    getter->GetVariablesFromRemote();
    FAIL() << "no error";
  } catch (const engine::SetupError& e) {
    EXPECT_NE(std::string(e.what()).find("variables[2] is not set"), std::string::npos) << e.what();
  }
}

// Each kind with and without a remote value: a readable value replaces the editor value, an
// unreadable one leaves it with a warning, and a value that goes away brings the editor value back.
TEST_F(RemoteConfigTest, ARemoteValueReplacesTheEditorValueUntilItGoesAway) {
  TemplateCatalogue(1);
  Asset("data/Flag.asset", R"({ "type": "BoolVariable", "name": "flag", "value": true })");
  Asset("data/Speed.asset", R"({ "type": "FloatVariable", "name": "speed", "value": 1.5 })");
  Asset("data/Count.asset",
        R"({ "type": "IntVariable", "name": "unused", "ownName": "count", "value": 4 })");
  Boot();
  auto flag = engine->assets().Load<BoolVariable>("data/Flag.asset");
  auto speed = engine->assets().Load<FloatVariable>("data/Speed.asset");
  auto count = engine->assets().Load<IntVariable>("data/Count.asset");
  auto& sdk = engine->Get<engine::PublisherSdk>();
  auto refresh = [&] {
    flag->GetFromRemote();
    speed->GetFromRemote();
    count->GetFromRemote();
  };

  refresh();  // the SDK stand-in has no values: the editor values hold
  EXPECT_TRUE(flag->value);
  EXPECT_FLOAT_EQ(speed->value, 1.5f);
  EXPECT_EQ(count->value, 4);

  sdk.SetRemoteValue("flag", "false");
  sdk.SetRemoteValue("speed", "2.25");
  sdk.SetRemoteValue("count", "12");
  sdk.SetRemoteValue("unused", "99");  // an IntVariable with a key of its own reads that key
  refresh();
  EXPECT_FALSE(flag->value);
  EXPECT_FLOAT_EQ(speed->value, 2.25f);
  EXPECT_EQ(count->value, 12);

  // An unreadable value leaves its variable at the editor value; the others keep theirs.
  struct Bad {
    const char* key;
    const char* text;
  };
  // Each text fails for its own reason: "inf" is a float but not a finite one, "12.5" is no whole
  // number, and 99999999999 is above 2147483647, the largest 32-bit int.
  for (const Bad& bad : {Bad{"flag", "yes"}, Bad{"speed", "fast"}, Bad{"speed", "inf"},
                         Bad{"count", "12.5"}, Bad{"count", "99999999999"}}) {
    SCOPED_TRACE(std::string(bad.key) + " = " + bad.text);
    sdk.SetRemoteValue(bad.key, bad.text);
    // A new capture for each case, so a warning from an earlier case cannot satisfy the check
    // below.
    engine::log::Capture log;
    refresh();
    EXPECT_TRUE(log.Contains(std::string("the value \"") + bad.text + "\" under '" + bad.key,
                             engine::log::Level::Warn));
    const std::string key = bad.key;
    // With key "speed", for example, speed is back at 1.5 while flag stays false and count stays
    // 12, their good remote values.
    EXPECT_EQ(flag->value, key == "flag");
    EXPECT_FLOAT_EQ(speed->value, key == "speed" ? 1.5f : 2.25f);
    EXPECT_EQ(count->value, key == "count" ? 4 : 12);
    // Good values go back for the next case's refresh. Otherwise "yes" would still be stored under
    // flag when speed is tested, and flag would be true where false is expected.
    sdk.SetRemoteValue("flag", "false");
    sdk.SetRemoteValue("speed", "2.25");
    sdk.SetRemoteValue("count", "12");
  }

  sdk.ClearRemoteValues();
  refresh();
  EXPECT_TRUE(flag->value);
  EXPECT_FLOAT_EQ(speed->value, 1.5f);
  EXPECT_EQ(count->value, 4);
}

// The stand-in reads "remote-config.json" from the data folder when it starts; the shipped
// getter refreshes the shipped variables at boot.
TEST_F(RemoteConfigTest, TheShippedVariablesTakeTheDataFoldersRemoteConfiguration) {
  TemplateCatalogue(1);
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // Boot. One value is a JSON number and the other a string, and both must arrive as integers.
  std::ofstream(data.path() / engine::PublisherSdk::kRemoteConfigFile)
      << R"({ "HexReward": 150, "BonusMovePrice": "450" })";
  Boot();
  EXPECT_EQ(engine->assets().Load<IntVariable>("data/remote/HexReward.asset")->value, 150);
  EXPECT_EQ(engine->assets().Load<IntVariable>("data/remote/BonusMovePrice.asset")->value, 450);
  // The file has no entry for this one, so it keeps the value of its shipped asset.
  EXPECT_EQ(engine->assets().Load<IntVariable>("data/remote/BonusMoveCount.asset")->value, 5);
}

TEST_F(RemoteConfigTest, ABrokenConfigurationFileGivesNoValuesAndOneErrorNamingIt) {
  TemplateCatalogue(1);
  // The texts break at different depths: an object cut short, an array where an object is needed,
  // and an object whose one value is an array.
  for (const char* text : {R"({ "HexReward": 150, )", R"([1, 2])", R"({ "HexReward": [150] })"}) {
    SCOPED_TRACE(text);
    std::ofstream(data.path() / engine::PublisherSdk::kRemoteConfigFile) << text;
    // The capture must exist before StartEngine, because the SDK reads the file while starting.
    // Boot then finds the engine running and does not make a second one.
    engine::log::Capture log;
    StartEngine();
    Boot();
    EXPECT_EQ(log.Count("remote-config.json"), 1u);
    EXPECT_TRUE(log.Contains("remote-config.json", engine::log::Level::Error));
    EXPECT_FALSE(engine->Get<engine::PublisherSdk>().RemoteValue("HexReward"));
    EXPECT_EQ(engine->assets().Load<IntVariable>("data/remote/HexReward.asset")->value, 100);
    // Each text needs an engine of its own. Without the reset, StartEngine would construct the
    // next engine while this one was still alive, since the old one is released only on
    // assignment.
    engine.reset();
  }
}

}  // namespace
