/*
 * Checks textures and sprites from pixel access up to file loading. Textures are built in memory,
 * saved as PNG into a temporary root and loaded back through the asset database, while sprite
 * files are written as JSON that names either a region of a texture or a generated shape. The
 * remaining checks feed in sizes and numbers at or past the limits and expect an exception, in
 * several cases one that names the field or the reason.
 */
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/TempAssets.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderTexture, PixelsReadBackAndSurviveAPngRoundTrip) {
  testing::TempAssets assets;
  Texture2D tex(3, 2, {10, 20, 30, 255});
  const auto v0 = tex.version();
  tex.SetPixel32(0, 0, {255, 0, 0, 255});
  tex.SetPixel32(2, 1, {0, 0, 255, 128});
  tex.SetPixel(1, 1, Color(0, 1, 0, 1));
  tex.SetPixel32(5, 5, {1, 1, 1, 1});  // outside: ignored
  EXPECT_GT(tex.version(), v0);
  EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(tex.GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
  // On a 3 by 2 texture the highest coordinates are (2, 1), so reading (9, 9) gives that pixel.
  // Reads clamp, whereas the write to (5, 5) above is dropped.
  EXPECT_EQ(tex.GetPixel32(9, 9), tex.GetPixel32(2, 1));  // clamped to the edge

  tex.SavePng(assets.root() / "out.png");
  auto back = assets.engine().assets().Load<Texture2D>("out.png");
  // Both sizes are asserted first, so the comparison of the raw pixel data below is between images
  // of the same shape.
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  EXPECT_EQ(back->data(), tex.data());  // rows keep their bottom-up order
}

TEST(RenderTexture, UnreadableFilesAndBadSizesFailClearly) {
  testing::TempAssets assets;
  assets.Write("broken.png", "not a png");
  EXPECT_THROW(assets.engine().assets().Load<Texture2D>("broken.png"), std::runtime_error);
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

TEST(RenderSprite, GeneratedShapesHaveInsideAndOutside) {
  const SpriteShape shapes[] = {SpriteShape::RoundedRect, SpriteShape::Circle, SpriteShape::Ring,
                                SpriteShape::Gear,        SpriteShape::Coin,   SpriteShape::Diamond,
                                SpriteShape::Knob};
  for (SpriteShape s : shapes) {
    ShapeParams p;
    p.width = p.height = 64;
    auto tex = GenerateShape(s, p);
    // Counts pixels with alpha above 200, which leaves out the fainter part of soft edges. More
    // than 409 of the 4096 pixels must pass.
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) opaque += tex->GetPixel32(x, y).a > 200;
    EXPECT_GT(opaque, 64 * 64 / 10) << static_cast<int>(s);
    // The rounded rectangle is left out of the check for a fully transparent corner pixel.
    if (s != SpriteShape::RoundedRect) {
      EXPECT_EQ(tex->GetPixel32(0, 0).a, 0) << static_cast<int>(s);
    }
  }
  // The iris: a ring that fills the corners and leaves a round opening in the middle.
  ShapeParams iris;
  // Measured in half-sides, a corner lies about 1.414 from the centre, so an outer radius of 1.5
  // covers it while the inner radius of 0.5 keeps the middle open.
  iris.outerRadius = 1.5f;
  iris.innerRadius = 0.5f;
  auto ring = GenerateShape(SpriteShape::Ring, iris);
  EXPECT_EQ(ring->GetPixel32(64, 64).a, 0);
  EXPECT_EQ(ring->GetPixel32(0, 0).a, 255);
  EXPECT_THROW(GenerateShape(SpriteShape::Ring, {128, 128, 0, 1.2f, 1.f, 8}),
               std::invalid_argument);
}

TEST(RenderSprite, SpriteFilesNameARegionOrAShape) {
  testing::TempAssets assets;
  Texture2D(64, 32, {255, 255, 255, 255}).SavePng(assets.root() / "atlas.png");
  assets.Write("a.sprite",
               R"({"texture": "atlas.png", "rect": [32, 0, 32, 32], "pixelsPerUnit": 32,
                   "pivot": [0.5, 0], "border": [4, 4, 4, 4]})");
  assets.Write("knob.sprite", R"({"shape": "Knob", "size": [48, 48]})");
  // The region would end at 40 + 32 = 72, past the atlas width of 64.
  assets.Write("bad.sprite", R"({"texture": "atlas.png", "rect": [40, 0, 32, 32]})");
  assets.Write("worse.sprite", R"({"shape": "Blob"})");
  auto& db = assets.engine().assets();
  auto a = db.Load<Sprite>("a.sprite");
  // 32 pixels at 32 pixels per unit make one unit each way.
  EXPECT_EQ(a->size(), Vector2(1, 1));
  // As fractions of the 64 by 32 atlas: x 32 / 64, y 0, width 32 / 64 and height 32 / 32.
  EXPECT_EQ(a->uvRect(), (Rect{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(a->border(), Vector4(4, 4, 4, 4));
  EXPECT_EQ(db.Load<Sprite>("knob.sprite")->texture()->width(), 48);
  EXPECT_THROW(db.Load<Sprite>("bad.sprite"), std::runtime_error);
  try {
    db.Load<Sprite>("worse.sprite");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Blob"), std::string::npos) << e.what();
  }
}

// Numbers beyond what the fields hold are refused by name, before any conversion or allocation.
TEST(RenderSprite, OutOfRangeNumbersAreRefusedWithTheirField) {
  testing::TempAssets assets;
  // The sizes fail from both sides: 1e10 and 30000 are over the limit of 4096, and 0.5 is less
  // than one pixel.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"shape": "Circle", "size": [1e10, 1]})", "size"},
      {R"({"shape": "Circle", "size": [30000, 30000]})", "size"},
      {R"({"shape": "Circle", "size": [0.5, 8]})", "size"},
      {R"({"shape": "Gear", "teeth": 1e20})", "teeth"},
      {R"({"shape": "Circle", "radius": 1e39})", "radius"},
      {R"({"shape": "Circle", "pixelsPerUnit": -1e300})", "pixelsPerUnit"},
  };
  // One engine serves all rows here, so a number in the file name gives each row an asset path of
  // its own.
  int n = 0;
  for (const auto& [text, field] : cases) {
    const std::string path = "bad" + std::to_string(n++) + ".sprite";
    assets.Write(path, text);
    try {
      assets.engine().assets().Load<Sprite>(path);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const LoadError& e) {
      EXPECT_EQ(e.field(), field) << text;
    }
  }
  // Exactly at the limit, which shows that the bound itself is accepted.
  assets.Write("largest.sprite", R"({"shape": "Circle", "size": [4096, 1]})");
  EXPECT_EQ(assets.engine().assets().Load<Sprite>("largest.sprite")->texture()->width(),
            Texture2D::kMaxSize);
}

// The size in a PNG's header is checked before the image is decoded: a small file of a huge,
// well-compressed image must not make us allocate it.
TEST(RenderTexture, PngLargerThanTheLimitIsRefusedBeforeDecoding) {
  testing::TempAssets assets;
  Texture2D(Texture2D::kMaxSize, 1).SavePng(assets.root() / "widest.png");
  EXPECT_EQ(assets.engine().assets().Load<Texture2D>("widest.png")->width(), Texture2D::kMaxSize);
  // A texture one pixel over the limit can still be built and saved; the refusal comes from
  // loading it.
  Texture2D(Texture2D::kMaxSize + 1, 1).SavePng(assets.root() / "wider.png");
  try {
    assets.engine().assets().Load<Texture2D>("wider.png");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(e.reason().find("at most 4096"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
