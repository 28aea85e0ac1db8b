// ".mesh" files build primitives at load; bad files fail naming the file, the field and why.
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Mesh.h"

#include "platform/render/TempAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Sizes are read back through the bounds, so the test needs no knowledge of how the vertices are
// laid out.
TEST(MeshAsset, PrimitivesLoadWithTheirSizes) {
  testing::TempAssets assets;
  assets.Write("a.mesh", R"({ "primitive": "Box", "size": [2, 1, 4] })");
  assets.Write(
      "b.mesh",
      R"({ "primitive": "HexPrism", "radius": 1, "height": 0.5, "orientation": "PointyTop" })");
  auto box = assets.engine().assets().Load<Mesh>("a.mesh");
  EXPECT_EQ(box->bounds().size(), Vector3(2, 1, 4));
  auto hex = assets.engine().assets().Load<Mesh>("b.mesh");
  EXPECT_NEAR(hex->bounds().size().y, 0.5f, 1e-5f);
  // Radius 1 reaches from the centre to a corner, so corner to corner is 2; a flat-topped prism
  // would measure only about 1.73 along Z.
  EXPECT_NEAR(hex->bounds().size().z, 2.f, 1e-5f);  // pointy-topped: corners on Z
}

TEST(MeshAsset, BadFilesNameTheFieldAndTheReason) {
  struct Case {
    const char* text;
    const char* field;
    const char* reason;
  };
  // The numeric rows sit just past a limit: two numbers where three are needed, two segments where
  // three are the least, and a bevel of 0.3 on a height of 0.2.
  const Case cases[] = {
      {R"({ "radius": 1 })", "primitive", "must name a primitive"},
      {R"({ "primitive": "Torus" })", "primitive", "unknown primitive"},
      {R"({ "primitive": "Box", "size": [1, 2] })", "size", "3 numbers"},
      {R"({ "primitive": "Sphere", "radius": -1 })", "radius", "positive"},
      {R"({ "primitive": "Cylinder", "segments": 2 })", "segments", "from 3"},
      {R"({ "primitive": "HexPrism", "orientation": "Sideways" })", "orientation",
       "FlatTop or PointyTop"},
      {R"({ "primitive": "HexPrism", "height": 0.2, "bevel": 0.3 })", "bevel",
       "less than the height"},
      {R"([1, 2])", "", "one JSON object"},
  };
  for (const Case& c : cases) {
    testing::TempAssets assets;
    assets.Write("m.mesh", c.text);
    try {
      assets.engine().assets().Load<Mesh>("m.mesh");
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.text << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find("m.mesh"), std::string::npos) << e.what();
      // The field is looked for in the full message, the reason in reason() alone.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
