// The GL renderer draws scenes as they are set up: the showcase, the background gradient, and
// the material switches the game uses (the glow keyword, the tile's dimming).
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/Screenshot.h"
#include "support/TempFolder.h"

#include "GlWindowTest.h"

#include <cmath>
#include <set>

namespace engine::testing {
namespace {

using SceneDrawing = GlWindowTest;

// The object gets its mesh through the filter and its materials through the renderer, and stays in
// the scene for later frames. The returned reference belongs to that object, so it must not be
// used once the object is destroyed. A null material is accepted here when the caller sets the
// materials afterwards.
MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create("Drawn");
  go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(material));
  return *r;
}

// Two frames run before Draw steps a third and reads the pixels back. Sampling every eighth pixel
// in both directions is enough to tell a real picture from a blank or nearly uniform one.
TEST_F(SceneDrawing, ShowcaseScreenshotIsNotBlank) {
  engine->scenes().buildList().Add("scenes/Showcase.scene");
  engine->scenes().LoadSceneNow("scenes/Showcase.scene");
  engine->StepFrames(2);
  Draw();
  std::set<int> colours;
  for (int y = 0; y < height; y += 8)
    for (int x = 0; x < width; x += 8) {
      const Rgba p = At(x, y);
      // Packs the three channels into one int so the set counts distinct colours; (255, 128, 0)
      // becomes 0xFF8000. Alpha is left out, so pixels that differ only in alpha count once.
      colours.insert((p.r << 16) | (p.g << 8) | p.b);
    }
  EXPECT_GT(colours.size(), 50u) << "the picture is nearly uniform";
  EXPECT_EQ(Screen::width(), width) << "the screen is the window's drawable";
  EXPECT_EQ(Screen::height(), height);

  testing_support::TempFolder dir;
  const auto file = (dir.path() / "shot.png").string();
  // WriteScreenshot reports failure as text and success as an empty string. The check is an ASSERT
  // because the load below needs the file.
  ASSERT_EQ(WriteScreenshot(window->backend(), file), "");
  const auto png = Texture2D::LoadPng(file);
  EXPECT_EQ(png->width(), width);
  EXPECT_EQ(png->height(), height);
}

// The background object has a renderer but no MeshFilter, and its gradient must still span the
// whole frame. At counts rows from the bottom, so row 0 must be red and row height - 1 blue.
// Halfway, each of the two channels should be near 255 / 2, about 128.
TEST_F(SceneDrawing, BackgroundGradientRunsFromBottomColourToTopColour) {
  auto gradient = std::make_shared<Material>("Gradient");
  gradient->SetColor("_BottomColor", {1, 0, 0, 1});
  gradient->SetColor("_TopColor", {0, 0, 1, 1});
  GameObject::Create("Background")->AddComponent<MeshRenderer>()->SetSharedMaterial(gradient);
  Draw();
  const Rgba bottom = At(width / 2, 0), middle = At(width / 2, height / 2),
             top = At(width / 2, height - 1);
  EXPECT_GT(bottom.r, 245);
  EXPECT_LT(bottom.b, 10);
  EXPECT_LT(top.r, 10);
  EXPECT_GT(top.b, 245);
  EXPECT_NEAR(middle.r, 128, 8);
  EXPECT_NEAR(middle.b, 128, 8);
}

// One material switch and whether the centre of a sphere wearing it gets brighter.
struct Switch {
  const char* name;
  const char* shader;
  // A plain function pointer is enough because the lambdas in the table capture nothing; the
  // material comes in as the argument.
  void (*apply)(Material&);
  bool brighter;
};

// Each case draws the same sphere before and after its switch, so the switch is the only
// difference between the two frames. Luminance weighs the channels 3, 6 and 1, so a grey of level
// v gives 10 * v, and the margin of 100 stands for about ten of the 255 grey levels.
TEST_F(SceneDrawing, MaterialSwitchesChangeBrightness) {
  const Switch cases[] = {
      {"the _EMISSION keyword makes a lit object glow", "Lit",
       [](Material& m) { m.EnableKeyword("_EMISSION"); }, true},
      {"a _SelectedColor below 1 dims a tile", "Tile",
       [](Material& m) { m.SetFloat("_SelectedColor", 0.3f); }, false},
  };
  render->view.position = {0, 0, -3};
  render->view.rotation = math::Identity();
  for (const Switch& c : cases) {
    SCOPED_TRACE(c.name);
    auto material = std::make_shared<Material>(c.shader);
    material->SetColor({0.5f, 0.4f, 0.3f, 1});
    // Set for both cases and before the first frame, so the glow case compares the keyword off and
    // on with the emission colour already in place.
    material->SetColor("_EmissionColor", {0.6f, 0.6f, 0.6f, 1});
    MeshRenderer& r = AddMesh(meshes::Sphere(1.f), material);
    Draw();
    const int before = At(width / 2, height / 2).luminance();
    c.apply(*material);
    Draw();
    const int after = At(width / 2, height / 2).luminance();
    EXPECT_GT(before, 0) << "the sphere was not drawn";
    if (c.brighter)
      EXPECT_GT(after, before + 100);
    else
      EXPECT_LT(after, before - 100);
    // The next case puts its sphere at the same spot, so this one must go first or both would be
    // drawn there. r dangles from here on.
    DestroyImmediate(&r.gameObject());
  }
}

// The box sits at the origin and the eye at z = -5, so no rotation looks at it along +Z and a yaw
// of 180 degrees looks away. The fixture clears to black, so a blue centre can only come from the
// camera's own background colour.
TEST_F(SceneDrawing, TheMainCameraDecidesTheView) {
  auto red = std::make_shared<Material>("Unlit");
  red->SetColor({1, 0, 0, 1});
  AddMesh(meshes::Box({1, 1, 1}), red);
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag(kMainCameraTag);
  auto* cam = eye->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    bool seesBox;
  };
  const Case cases[] = {{"perspective, facing the box", {0, 0, -5}, {0, 0, 0}, false, true},
                        {"orthographic, facing the box", {0, 0, -5}, {0, 0, 0}, true, true},
                        {"turned away", {0, 0, -5}, {0, 180, 0}, false, false}};
  // One camera serves all the cases, so each sets both the pose and the projection and inherits
  // nothing from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eye->transform().SetPositionAndRotation(c.position, math::Euler(c.euler));
    cam->orthographic = c.orthographic;
    Draw();
    const Rgba centre = At(width / 2, height / 2);
    EXPECT_EQ(centre.r > 200, c.seesBox);
    EXPECT_EQ(centre.b > 200, !c.seesBox) << "the camera's background colour clears the frame";
  }
}

// A renderer draws each material with the submesh of its index; materials past the last submesh
// draw it again, over the earlier ones (so a tile's second material, which carries the dimming,
// shows on a one-piece tile).
TEST_F(SceneDrawing, EveryMaterialDrawsItsSubmeshAndLaterOnesDrawOver) {
  render->view.position = {0, 0, -3};
  render->view.rotation = math::Identity();
  auto unlit = [](const Color& c) {
    auto m = std::make_shared<Material>("Unlit");
    m->SetColor(c);
    return m;
  };
  MeshBuilder twoParts;
  twoParts.Box({0.5f, 0.5f, 0.1f}, Placement({-0.5f, 0, 0}), 0.f, 0);
  twoParts.Box({0.5f, 0.5f, 0.1f}, Placement({0.5f, 0, 0}), 0.f, 1);
  // The material is left null here because the two-entry list on the next line replaces it before
  // anything is drawn.
  MeshRenderer& r = AddMesh(twoParts.Build(), nullptr);
  r.SetSharedMaterials({unlit({1, 0, 0, 1}), unlit({0, 0, 1, 1})});
  Draw();
  // Turns 0.5 world units into pixels. With a vertical half angle of 30 degrees, the view at
  // distance 3 is 2 * 3 * tan(30) = 3.46 units high; at a height of 960 pixels, half a unit is
  // then 138 pixels, which lands on the centre of either box.
  const int half = static_cast<int>(0.5f * height / (2.f * 3.f * std::tan(30.f * math::kDeg2Rad)));
  const Rgba left = At(width / 2 - half, height / 2), right = At(width / 2 + half, height / 2);
  EXPECT_GT(left.r, 240);
  EXPECT_LT(left.b, 10);
  EXPECT_GT(right.b, 240);
  EXPECT_LT(right.r, 10);
  // The queue still holds the last frame's draws after Draw. There must be one per material, in
  // material order, with the second submesh's indices starting right where the first one's end.
  // The size is asserted first because the next line indexes both entries.
  ASSERT_EQ(render->queue().opaque().size(), 2u);
  EXPECT_EQ(render->queue().opaque()[1].firstIndex, render->queue().opaque()[0].indexCount);

  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Material>> materials;
    bool blue, dim;
  };
  auto tile = [](float selected) {
    auto m = std::make_shared<Material>("Tile");
    m->SetColor({0.6f, 0.6f, 0.6f, 1});
    m->SetFloat("_SelectedColor", selected);
    return m;
  };
  const Case cases[] = {
      {"a second material on one submesh draws over the first",
       {unlit({1, 0, 0, 1}), unlit({0, 0, 1, 1})},
       true,
       false},
      {"a tile's second material dims it", {tile(1.f), tile(0.3f)}, false, true},
      {"the same tile undimmed", {tile(1.f), tile(1.f)}, false, false},
  };
  // The new mesh has one submesh while the renderer keeps two materials, so both draws cover the
  // same pixels at the same depth. The cases fail if the later draw loses the depth test to the
  // earlier one.
  r.gameObject().GetComponent<MeshFilter>()->SetMesh(meshes::Box({1, 1, 0.1f}));
  // The first case also stores its luminance in undimmed, and the last case overwrites it with the
  // undimmed tile's. That tile must therefore stay after the blue case, or the final comparison
  // would use the blue picture.
  int undimmed = 0, dimmed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.SetSharedMaterials(c.materials);
    Draw();
    const Rgba centre = At(width / 2, height / 2);
    EXPECT_EQ(render->queue().opaque().size(), 2u);
    if (c.blue) {
      EXPECT_GT(centre.b, 240);
      EXPECT_LT(centre.r, 10);
    }
    (c.dim ? dimmed : undimmed) = centre.luminance();
  }
  EXPECT_LT(dimmed, undimmed / 2) << "the dimmed tile is not darker";
}

// "_Cull" 2 skips the faces turned away (a face's front is where its first two edges' cross product
// points), also under a mirroring placement; 1 skips the faces turned toward the eye.
TEST_F(SceneDrawing, CullingSkipsTheFacesAMaterialAsks) {
  render->view.position = {0, 0, -3};
  render->view.rotation = math::Identity();
  struct Case {
    const char* name;
    float cull;
    Vector3 scale;
    bool seen;
  };
  const Case cases[] = {{"no culling", 0, {1, 1, 1}, true},
                        {"back faces culled, the quad faces the eye", 2, {1, 1, 1}, true},
                        {"back faces culled, mirrored placement", 2, {-1, 1, 1}, true},
                        {"front faces culled", 1, {1, 1, 1}, false}};
  // One quad and one material are reused, so the test also shows that a changed "_Cull" value and
  // scale take effect on the next frame. A negative x scale reverses the winding on screen
  // although the quad still faces the eye, which is why the mirrored case has its own row.
  auto material = std::make_shared<Material>("Unlit");
  material->SetColor({1, 0, 0, 1});
  MeshRenderer& r = AddMesh(meshes::Quad(1, 1), material);  // facing -Z, toward the eye
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    material->SetFloat("_Cull", c.cull);
    r.transform().SetLocalScale(c.scale);
    Draw();
    EXPECT_EQ(At(width / 2, height / 2).r > 200, c.seen);
  }
}

// Every edit follows a frame that has already drawn the old contents. Without those frames the
// edits would be part of the first upload, and a renderer that never noticed changes would still
// pass.
TEST_F(SceneDrawing, EditedMeshesAndTexturesAreUploadedAgain) {
  render->view.position = {0, 0, -3};
  render->view.rotation = math::Identity();
  auto texture = std::make_shared<Texture2D>(2, 2, Color32{255, 0, 0, 255});
  auto material = std::make_shared<Material>("Unlit");
  material->SetTexture("_MainTex", texture);
  auto mesh = meshes::Quad(1, 1);
  AddMesh(mesh, material);
  Draw();
  EXPECT_GT(At(width / 2, height / 2).r, 240);

  texture->Fill({0, 255, 0, 255});  // same size: the pixels are replaced in place
  Draw();
  EXPECT_GT(At(width / 2, height / 2).g, 240);

  std::vector<Vector3> moved = mesh->vertices();
  for (Vector3& v : moved) v.x += 5.f;  // off screen to the right
  // The view's half height at distance 3 is only 3 * tan(30) = 1.73 units, so a shift of 5 clears
  // the centre by far and leaves the black clear colour, whose green is 0.
  mesh->SetVertices(moved);
  Draw();
  EXPECT_EQ(At(width / 2, height / 2).g, 0);
}

TEST_F(SceneDrawing, SpriteRendererDrawsItsShapeTintedWithClearCorners) {
  render->view.position = {0, 0, -3};
  render->view.rotation = math::Identity();
  auto* sprite = GameObject::Create("Coin")->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(GenerateShape(SpriteShape::Circle)));
  sprite->color = {1, 0, 0, 1};
  Draw();
  const Rgba centre = At(width / 2, height / 2);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g, 10);
  // The corner of the sprite's square lies outside the circle: the clear colour shows.
  const float pixelsPerUnit = height / (2.f * 3.f * std::tan(30.f * math::kDeg2Rad));
  // The probe sits at 0.45 of the sprite's size along both axes, still inside its square. Its
  // distance from the centre is 0.45 * 1.414 = 0.64 of the size, beyond a circle's radius of at
  // most 0.5.
  const int corner = static_cast<int>(sprite->sprite()->size().x * 0.45f * pixelsPerUnit);
  EXPECT_EQ(At(width / 2 + corner, height / 2 + corner).r, 0);

  // Sliced to a wide size, the middle stretches and the rounded ends keep their borders.
  ShapeParams rounded;
  // The radius of 32 is smaller than the 40-pixel borders below, so the whole curve lies in the
  // corners that slicing leaves unstretched. At 100 pixels per unit the borders take 0.8 of the
  // 1.8 units of width, and the middle stretches over the remaining 1.0.
  rounded.radius = 32;
  sprite->SetSprite(Sprite::Create(GenerateShape(SpriteShape::RoundedRect, rounded),
                                   {0, 0, 128, 128}, {0.5f, 0.5f}, 100.f, {40, 40, 40, 40}));
  sprite->drawMode = SpriteDrawMode::Sliced;
  sprite->size = {1.8f, 0.9f};
  Draw();
  const int along = static_cast<int>(0.8f * pixelsPerUnit);  // beyond the sprite's own half width
  EXPECT_GT(At(width / 2 + along, height / 2).r, 240);
  // The sliced sprite reaches 0.9 by 0.45 from its centre, so this probe is 0.01 inside its square
  // corner. An arc of radius 0.32 leaves about 0.09 empty there along the diagonal on each axis; a
  // stretched or square corner would fill it.
  const int cornerX = static_cast<int>(0.89f * pixelsPerUnit),
            cornerY = static_cast<int>(0.44f * pixelsPerUnit);
  EXPECT_EQ(At(width / 2 + cornerX, height / 2 + cornerY).r, 0) << "the corner lost its rounding";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The shaders are written in the subset GLSL 3.30 and GLSL ES 3.00 share: on an ES 3.0 context
// (what a phone's browser offers) they build and draw the same showcase.
TEST(GlesDrawing, ShadersBuildAndDrawOnOpenGlEs3) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  VELTRANE_LSAN_DISABLE();
  {
    EngineOptions o;
    o.assetsRoot = VELTRANE_ASSETS_DIR;
    // The window is declared after the engine and so is destroyed before it, the order TearDown
    // keeps too. The block ends both before leak tracking is switched on again below.
    Engine e(std::move(o));
    WindowOptions wo;
    wo.hidden = true;
    wo.gles = true;
    std::string error;
    auto window = GameWindow::Open(e, wo, error);
    if (!window) {
      // GTEST_SKIP returns from the test, so tracking has to be switched on before it.
      VELTRANE_LSAN_ENABLE();
      GTEST_SKIP() << error;
    }
    e.scenes().buildList().Add("scenes/Showcase.scene");
    e.scenes().LoadSceneNow("scenes/Showcase.scene");
    e.StepFrames(3);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(window->backend().ReadPixels(pixels, w, h));
    std::set<uint32_t> colours;
    // Steps 97 pixels of four bytes each, so i stays on a red byte. As 97 is prime, the sampled
    // columns shift from row to row unless the width is a multiple of it.
    for (size_t i = 0; i < pixels.size(); i += 4 * 97)
      colours.insert((uint32_t(pixels[i]) << 16) | (uint32_t(pixels[i + 1]) << 8) | pixels[i + 2]);
    EXPECT_GT(colours.size(), 50u);
  }
  VELTRANE_LSAN_ENABLE();
}

}  // namespace
}  // namespace engine::testing
