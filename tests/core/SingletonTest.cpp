/*
 * Checks two ways of reaching a lone component by its type. One lookup makes a named object when
 * nothing suitable is loaded, the other only searches and gives null. The tests load components by
 * hand, destroy them and ask again, so a lookup that kept a dead pointer would fail here.
 */
#include "core/utility/MonoSingleton.h"
#include "core/utility/Singleton.h"
#include "support/EngineFixture.h"

#include <string>

namespace coretest {

class Service : public Veltrane::Utility::MonoSingleton<Service> {};
class Gameplay : public Singleton<Gameplay> {};

}  // namespace coretest

namespace {

using coretest::Gameplay;
using coretest::Service;
using SingletonTest = testing_support::EngineTest;

// Counts across all the objects the walk reaches, so a second object made under the same name
// shows up as 2, which comparing pointers alone would miss.
int CountObjectsNamed(const std::string& name) {
  int n = 0;
  engine::ForEachLoadedObject([&](engine::GameObject& go) { n += go.name() == name ? 1 : 0; },
                              true);
  return n;
}

TEST_F(SingletonTest, MonoSingletonCreatesOneNamedObjectWhenNoneIsLoaded) {
  Service* first = Service::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "coretest.Service (Singleton)");
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(CountObjectsNamed("coretest.Service (Singleton)"), 1);
}

TEST_F(SingletonTest, MonoSingletonFindsALoadedOneAndSearchesAgainAfterADestroy) {
  auto* a = engine::GameObject::Create("a")->AddComponent<Service>();
  auto* b = engine::GameObject::Create("b")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), a);  // the first the search yields; the other is ignored
  // Destroyed at once because no frame is stepped before the next lookup, which must already pass
  // over this object.
  engine::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Service::Instance(), b);
  engine::DestroyImmediate(&b->gameObject());
  Service* made = Service::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "coretest.Service (Singleton)");
}

TEST_F(SingletonTest, SingletonOnlyFinds) {
  EXPECT_EQ(Gameplay::Instance(), nullptr);
  // Asks for any object at all, so even an unnamed leftover of the failed lookup would be found.
  EXPECT_EQ(engine::FindObjectOfType<engine::GameObject>(true), nullptr);  // nothing was created
  auto* level = engine::GameObject::Create("level")->AddComponent<Gameplay>();
  EXPECT_EQ(Gameplay::Instance(), level);
  engine::DestroyImmediate(&level->gameObject());
  EXPECT_EQ(Gameplay::Instance(), nullptr);
  auto* next = engine::GameObject::Create("next level")->AddComponent<Gameplay>();
  EXPECT_EQ(Gameplay::Instance(), next);
}

}  // namespace
