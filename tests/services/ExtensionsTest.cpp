/*
 * Tests small helpers for lists, number ranges, layer masks, integer vectors, random forces,
 * component searches and layout rectangles. The pure helpers run as plain tests, while those that
 * need game objects run on an engine fixture. The tests with pinned random results seed the shared
 * generator themselves, so they do not depend on the order in which tests run.
 */
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "services/ComponentExtension.h"
#include "services/LayerMaskExtension.h"
#include "services/ListExtension.h"
#include "services/RectTransformExtensions.h"
#include "services/RigidbodyExtension.h"
#include "services/ZkMathf.h"
#include "services/ZkVector2Int.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using Veltrane::Extensions::ComponentExtension;
using Veltrane::Extensions::LayerMaskExtension;
using Veltrane::Extensions::ListExtension;
using Veltrane::Utility::ZkMathf;
using Veltrane::Utility::ZkVector2Int;

namespace {

// The orders a seed gives are pinned: saved level orders are shuffled with this, so a change in the
// draws would reorder every player's levels. The draw after the shuffle shows how many it used.
TEST(ListExtensionTest, ShuffleOfASeedGivesPinnedOrders) {
  const struct {
    std::vector<int> shuffled;
    int nextDraw;  // Random::Range(0, 1000000) right after the shuffle
  } cases[] = {
      {{}, 225267},
      {{0}, 225267},
      {{0, 1}, 192565},
      {{2, 1, 0}, 413245},
      {{2, 4, 5, 1, 0, 3}, 11872},
  };
  // Each list starts as 0 to n-1, with n taken from the expected result, and the generator is
  // seeded again each time. The empty and the one-element list share the next draw 225267, so a
  // shuffle with nothing to move uses no draws. Extra or missing draws would change nextDraw even
  // where the order came out the same.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shuffled.size());
    std::vector<int> list;
    for (size_t i = 0; i < c.shuffled.size(); ++i) list.push_back(static_cast<int>(i));
    engine::Random::InitState(11);
    EXPECT_EQ(&ListExtension::Shuffle(list), &list);
    EXPECT_EQ(list, c.shuffled);
    EXPECT_EQ(engine::Random::Range(0, 1000000), c.nextDraw);
  }
}

TEST(ListExtensionTest, SwapAndRemove) {
  std::vector<std::string> list{"a", "b", "c"};
  ListExtension::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_THROW(ListExtension::Swap(list, 1, 3), std::out_of_range);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(ListExtension::Zk_Remove(list, std::string("x")), "x");
  EXPECT_EQ(list.size(), 3u);
  // The list is now c, b, a, b. Removing b takes out only the first one and leaves c, a, b. The
  // item asked for comes back whether or not it was found, so the result does not tell if anything
  // was removed.
  list.push_back("b");
  EXPECT_EQ(ListExtension::Zk_Remove(list, std::string("b")), "b");
  EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(ZkMathfTest, RemapClampsIntoTheOutputRange) {
  // The value's place between x1 and y1 is carried over to x2 and y2: 5 in 0 to 10 is halfway,
  // which gives 150. A reversed input range works too, as (2 - 10) / (0 - 10) is 0.8. An input
  // range of no width, 4 to 4, gives the lower output 3.
  const struct {
    float value, x1, y1, x2, y2, expected;
  } cases[] = {{5, 0, 10, 100, 200, 150},
               {-3, 0, 10, 100, 200, 100},
               {12, 0, 10, 100, 200, 200},
               {2, 10, 0, 0, 1, 0.8f},
               {7, 4, 4, 3, 9, 3}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ZkMathf::Remap(c.value, c.x1, c.y1, c.x2, c.y2), c.expected) << c.value;
}

TEST(SmallHelpersTest, LayerMaskAndIntegerVector) {
  // The mask 9 has bits 0 and 3 set, so only those two layers are in it. The check after the loop
  // covers the highest bit of a 32-bit mask.
  for (const auto& [layer, inMask] : {std::pair{0, true}, {3, true}, {1, false}, {31, false}})
    EXPECT_EQ(LayerMaskExtension::Contains(9u, layer), inMask) << layer;
  EXPECT_TRUE(LayerMaskExtension::Contains(1u << 31, 31));

  // The fraction is cut off towards zero, so -2.7 becomes -2 and not -3. In the sum below, 2 +
  // 2147483647 is 2147483649, which less 2^32 gives -2147483647.
  ZkVector2Int v(engine::Vector2(2.7f, -2.7f));
  EXPECT_EQ(v.X, 2);
  EXPECT_EQ(v.Y, -2);
  v.Add(ZkVector2Int(2147483647, 1));
  EXPECT_EQ(v.X, -2147483647);  // wraps around
  EXPECT_EQ(v.Y, -1);
  EXPECT_EQ(ZkVector2Int(3, -4).GetVector2(), engine::Vector2(3.f, -4.f));
}

// A dash of seed 5 is pinned, axis by axis: a magnitude in [2, 4], each with its own sign.
TEST(RigidbodyExtensionTest, ADashOfASeedIsPinned) {
  engine::Random::InitState(5);
  const engine::Vector3 force = Veltrane::Extensions::RigidbodyExtension::DashForce(2.f, 4.f);
  EXPECT_EQ(force, engine::Vector3(-3.34612989f, -2.45057702f, 2.18073368f));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(std::abs(force[i]), 2.f);
    EXPECT_LE(std::abs(force[i]), 4.f);
  }
}

class Marker : public engine::Behaviour {};
using ExtensionsEngineTest = testing_support::EngineTest;

TEST_F(ExtensionsEngineTest, FindClosestPrefersTheEarliestOfEqualDistances) {
  std::vector<Marker*> markers;
  for (const engine::Vector3& p :
       {engine::Vector3(3, 0, 0), engine::Vector3(0, 0, -1), engine::Vector3(0, 1, 0)}) {
    auto* go = engine::GameObject::Create("m");
    go->transform().SetPosition(p);
    markers.push_back(go->AddComponent<Marker>());
  }
  // The distances are 3, 1 and 1. The second and third tie, and the one earlier in the list wins.
  EXPECT_EQ(ZkMathf::FindClosest(engine::Vector3(0, 0, 0), markers), markers[1]);
  EXPECT_THROW(ZkMathf::FindClosest(engine::Vector3(0, 0, 0), std::vector<Marker*>{}),
               std::invalid_argument);
}

TEST_F(ExtensionsEngineTest, ComponentsBelowAnObjectLeaveOutTheFirstFound) {
  auto* root = engine::GameObject::Create("root");
  auto* child = engine::GameObject::Create("child");
  auto* grandchild = engine::GameObject::Create("grandchild");
  child->transform().SetParent(&root->transform());
  grandchild->transform().SetParent(&child->transform());
  auto* own = root->AddComponent<Marker>();
  auto* below = child->AddComponent<Marker>();
  auto* deeper = grandchild->AddComponent<Marker>();
  EXPECT_EQ(ComponentExtension::GetComponentsInChildrensWithoutParent<Marker>(*own),
            (std::vector<Marker*>{below, deeper}));
  // The search drops the first component it finds, whether or not it sits on the starting object.
  // With own gone, below is found first and left out, so callers must not rely on getting every
  // descendant.
  engine::DestroyImmediate(own);
  EXPECT_EQ(ComponentExtension::GetComponentsInChildrensWithoutParent<Marker>(root->transform()),
            (std::vector<Marker*>{deeper}));  // without its own, the first descendant's goes
  auto* bare = engine::GameObject::Create("bare");
  EXPECT_THROW(ComponentExtension::GetComponentsInChildrensWithoutParent<Marker>(bare->transform()),
               std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(ExtensionsEngineTest, EdgeOffsetsOfALayoutRectangle) {
  engine::RectTransform& rt = engine::RequireRect(*engine::GameObject::Create("panel"));
  // Four different starting values let a setter that touches the wrong edge show up. Left and
  // bottom are stored as given, while right and top are stored negated, so an inset of 30 from the
  // right becomes an offset of -30.
  rt.SetOffsetMin({1, 2});
  rt.SetOffsetMax({3, 4});
  RectTransformExtensions::SetLeft(rt, 10);
  RectTransformExtensions::SetBottom(rt, 20);
  RectTransformExtensions::SetRight(rt, 30);
  RectTransformExtensions::SetTop(rt, 40);
  EXPECT_EQ(rt.offsetMin(), engine::Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), engine::Vector2(-30, -40));
}

}  // namespace
