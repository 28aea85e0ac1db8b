/*
 * Checks that materials load from JSON text, that renderers copy them on demand, and that faulty
 * files fail with a useful message. The file-based tests write their text into a temporary assets
 * root and load it through the engine that TempAssets creates on the first engine() call. The
 * copying test follows one shared asset through two renderers, and there the order of calls
 * matters, because asking a renderer for its material is what makes the copy. The last test builds
 * its own engine over the shipped assets folder.
 */
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// "_Color" has three numbers and "_EmissionColor" four, so one load covers both accepted lengths;
// the shorter one must come back with alpha 1.
constexpr const char* kBody = R"({
  "shader": "Lit",
  "colors": { "_Color": [1, 0, 0], "_EmissionColor": [1, 1, 0.5, 1] },
  "floats": { "_SelectedColor": 1 },
  "keywords": ["_EMISSION"]
})";

TEST(RenderMaterial, LoadsPropertiesAndKeywordsFromFile) {
  testing::TempAssets assets;
  assets.Write("materials/Body.material", kBody);
  auto m = assets.engine().assets().Load<Material>("materials/Body.material");
  EXPECT_EQ(m->shader(), "Lit");
  EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1, 1, 0.5f, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_SelectedColor"), 1.f);
  EXPECT_TRUE(m->HasProperty("_SelectedColor"));
  EXPECT_FALSE(m->HasFloat("_Missing"));
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));

  m->DisableKeyword("_EMISSION");
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
  // Taken after the first disable, so the repeated disable must leave the version equal while the
  // later enable must raise it.
  const auto before = m->version();
  m->DisableKeyword("_EMISSION");  // already off: no change
  EXPECT_EQ(m->version(), before);
  m->EnableKeyword("_EMISSION");
  m->EnableKeyword("_EMISSION");
  EXPECT_EQ(m->enabledKeywords().size(), 1u);
  EXPECT_GT(m->version(), before);
}

TEST(RenderMaterial, InstancesOfOneAssetAreIndependent) {
  testing::TempAssets assets;
  assets.Write("materials/Body.material", kBody);
  Engine& e = assets.engine();
  auto shared = e.assets().Load<Material>("materials/Body.material");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  // The same asset fills both slots, so a change made through slot 0 or slot 1 shows whether each
  // slot gets a copy of its own.
  a->SetSharedMaterials({shared, shared});
  b->SetSharedMaterials({shared, shared});

  a->material().SetColor("_Color", Color(0, 0, 1));
  a->materials()[1]->SetFloat("_SelectedColor", 0.5f);
  a->materials()[1]->DisableKeyword("_EMISSION");

  EXPECT_EQ(a->material().color(), Color(0, 0, 1));
  EXPECT_EQ(&a->material(), a->materials()[0].get());  // one copy, made once
  EXPECT_EQ(a->material().source(), shared.get());
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), Color(1, 0, 0));
  EXPECT_FLOAT_EQ(shared->GetFloat("_SelectedColor"), 1.f);
  EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
  // The other renderer has made no copy yet and draws with the asset.
  EXPECT_EQ(b->drawMaterial(0), shared.get());
  // Asking b for its material must stay below the drawMaterial(0) check above, since from here on
  // b has its own copy. The copy starts from the asset's values, not from a's changes.
  EXPECT_EQ(b->material().color(), Color(1, 0, 0));
  EXPECT_FLOAT_EQ(b->materials()[1]->GetFloat("_SelectedColor"), 1.f);
  EXPECT_NE(b->drawMaterial(1), a->drawMaterial(1));
  EXPECT_EQ(a->drawMaterial(0), &a->material());
}

TEST(RenderMaterial, MaterialOfARendererWithoutOneFailsClearly) {
  testing::TempAssets assets;
  assets.engine();
  auto* r = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
  try {
    r->material();
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos);
  }
}

TEST(RenderMaterial, BadFilesNameTheFieldAndReason) {
  struct Case {
    const char* text;
    const char* field;
    const char* reason;
  };
  // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it must be refused
  // rather than turned into infinity.
  const Case cases[] = {
      {R"({"colors": {"_Color": [1, 0]}})", "colors._Color", "3 or 4 numbers"},
      {R"({"floats": {"_Glossiness": "high"}})", "floats._Glossiness", "number"},
      {R"({"floats": {"_Glossiness": 1e39}})", "floats._Glossiness", "float range"},
      {R"({"colors": {"_Color": [1, -1e300, 0]}})", "colors._Color", "float range"},
      {R"({"keywords": "_EMISSION"})", "keywords", "array"},
      {R"({"shader": "Lit", "colour": {}})", "colour", "unknown"},
      {R"({"textures": {"_MainTex": "missing.png"}})", "", ""},
  };
  for (const auto& c : cases) {
    // A fresh root and engine for each row, so reusing the name "m.material" cannot return an
    // earlier result.
    testing::TempAssets assets;
    assets.Write("m.material", c.text);
    try {
      assets.engine().assets().Load<Material>("m.material");
      ADD_FAILURE() << c.text << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderMaterial, ShippedSampleMaterialsLoad) {
  EngineOptions options;
  options.assetsRoot = VELTRANE_ASSETS_DIR;
  Engine e(std::move(options));
  const auto paths = e.assets().List("materials", ".material");
  // An empty list would let the loop below pass without loading anything.
  EXPECT_FALSE(paths.empty());
  for (const auto& p : paths) EXPECT_FALSE(e.assets().Load<Material>(p)->shader().empty()) << p;
  EXPECT_TRUE(e.assets().Load<Material>("materials/Background.material")->HasColor("_TopColor"));
}

}  // namespace
}  // namespace engine
