/*
 * Checks that the render registry lists mesh and sprite renderers exactly while they are live. The
 * tests create objects, switch components and objects off and on, destroy some, and after each
 * step compare the registry's contents with the expected names or counts. The registry is reached
 * through static calls and not through an engine, so the last test also makes sure that nothing
 * stays in it once the engine has ended.
 */
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TempAssets.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Gathers object names in the order ForEach visits them, so comparisons with this list check the
// registry's order as well as its contents.
std::vector<std::string> LiveMeshRenderers() {
  std::vector<std::string> names;
  RenderRegistry::meshRenderers().ForEach(
      [&](MeshRenderer& r) { names.push_back(r.gameObject().name()); });
  return names;
}

TEST(RenderRegistry, ListsExactlyTheLiveRenderers) {
  testing::TempAssets assets;
  Engine& e = assets.engine();
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  auto* c = GameObject::Create("C");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto mesh = meshes::Box();
  a->AddComponent<MeshFilter>()->SetMesh(mesh);  // filter after renderer: still found
  auto* rb = b->AddComponent<MeshRenderer>();
  c->AddComponent<SpriteRenderer>();
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(RenderRegistry::spriteRenderers().size(), 1);
  EXPECT_EQ(ra->mesh(), mesh.get());
  EXPECT_EQ(rb->mesh(), nullptr);

  rb->SetEnabled(false);
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"A"}));
  rb->SetEnabled(true);
  a->SetActive(false);
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"B"}));
  a->SetActive(true);
  // A renderer that comes back joins at the end, so A now follows B.
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"B", "A"}));

  auto* child = GameObject::Create("Child");
  child->AddComponent<MeshRenderer>();
  child->transform().SetParent(&b->transform());
  b->SetActive(false);  // hides the child too
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"A"}));
  // B and its child come back behind A, which gives A, B, Child; without A, the check below
  // expects B, Child.
  b->SetActive(true);

  DestroyImmediate(a);
  Destroy(c);
  // Steps one frame so that the removal asked for by Destroy has happened before the registry is
  // read.
  e.StepFrames(1);
  EXPECT_EQ(LiveMeshRenderers(), (std::vector<std::string>{"B", "Child"}));
  EXPECT_EQ(RenderRegistry::spriteRenderers().size(), 0);
}

TEST(RenderRegistry, SpriteRendererFromSceneDataIsDrawnWhileEnabled) {
  testing::TempAssets assets;
  assets.Write("sprites/Dot.sprite", R"({"shape": "Circle", "size": [16, 16]})");
  assets.Write("scenes/Dots.scene", R"({ "objects": [ { "id": "dot", "name": "Dot",
    "components": [ { "type": "SpriteRenderer", "sprite": { "asset": "sprites/Dot.sprite" },
                      "color": [1, 0, 0, 0.5], "flipX": true, "sortingOrder": 3 } ] } ] })");
  Engine& e = assets.engine();
  e.scenes().buildList().Add("scenes/Dots.scene");
  e.scenes().LoadSceneNow("Dots");
  std::vector<SpriteRenderer*> live;
  RenderRegistry::spriteRenderers().ForEach([&](SpriteRenderer& r) { live.push_back(&r); });
  // Stops the test here if the list is empty, since the next line takes its first element.
  ASSERT_EQ(live.size(), 1u);
  SpriteRenderer& r = *live[0];
  ASSERT_NE(r.sprite(), nullptr);
  EXPECT_EQ(r.sprite()->texture()->width(), 16);
  EXPECT_EQ(r.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(r.flipX);
  EXPECT_EQ(r.sortingOrder, 3);
  r.SetEnabled(false);
  EXPECT_EQ(RenderRegistry::spriteRenderers().size(), 0);
  r.SetEnabled(true);
  EXPECT_EQ(RenderRegistry::spriteRenderers().size(), 1);
}

TEST(RenderRegistry, EmptiesWhenTheEngineGoes) {
  {
    // Declared in an inner block so that the engine ends at the closing brace, before the final
    // count is read.
    testing::TempAssets assets;
    assets.engine();
    GameObject::Create("A")->AddComponent<MeshRenderer>();
    EXPECT_EQ(RenderRegistry::meshRenderers().size(), 1);
  }
  EXPECT_EQ(RenderRegistry::meshRenderers().size(), 0);
}

}  // namespace
}  // namespace engine
