#include "core/events/EventManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/Required.h"
#include "services/RemoteConfigGetter.h"
#include "support/GameFixture.h"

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
  EXPECT_EQ(chain->back().target(), getter);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_TRUE(flag->value);
  EXPECT_EQ(count->value, 4);
  EXPECT_EQ(count->name, "count-key");
  EXPECT_EQ(static_cast<ScriptableVariable&>(*count).name, "count");

  getter->variables.push_back(nullptr);
  try {
    getter->GetVariablesFromRemote();
    FAIL() << "no error";
  } catch (const engine::SetupError& e) {
    EXPECT_NE(std::string(e.what()).find("variables[2] is not set"), std::string::npos) << e.what();
  }
}

}  // namespace
