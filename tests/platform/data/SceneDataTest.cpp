/*
 * Loads JSON scenes, prefabs and data assets through the engine and checks the objects that come
 * out. The fixture writes one level text as both a scene and a prefab, so direct loading and
 * instantiation are tested on the same content. Malformed scenes must throw a LoadError that names
 * the place at fault and leave no scene loaded. The last tests cover how asset paths are
 * normalised and kept inside the root.
 */
#include "TestTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LoadError.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

using namespace engine;
using datatest::Probe;
using testing_support::EngineTest;

namespace {

// The root and the kid refer to each other, and the root comes first, so its references name an
// object that appears later in the text. References therefore have to be resolved with the whole
// document known.
constexpr const char* kLevel = R"({ "objects": [
  { "id": "root", "name": "Board", "layer": 3, "tag": "Board",
    "transform": { "position": [1, 2, 3], "euler": [0, 90, 0] },
    "components": [ { "type": "Probe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
                      "mode": "Fancy", "offset": [1, 0, 0], "tint": "#FF000080",
                      "waves": [ { "count": 2 }, { "count": 3, "delay": 0.5 } ],
                      "slots": [4, 5], "target": { "ref": "kid" },
                      "partner": { "ref": "kid", "component": "Probe" },
                      "thing": { "ref": "kid" }, "settings": { "asset": "data/Settings.asset" },
                      "onDone": { "calls": [ { "target": { "ref": "kid", "component": "Probe" },
                                               "method": "Poke" },
                                             { "target": { "ref": "kid", "component": "Probe" },
                                               "method": "SetValue", "argument": "Dynamic" } ] } } ] },
  { "id": "kid", "name": "Kid", "parent": "root", "active": true,
    "components": [ { "type": "Probe", "partner": { "ref": "root", "component": "Probe" } } ] }
] })";

class SceneDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Asset("data/Settings.asset",
          R"({ "type": "Settings", "speed": 4, "mode": "Wild", "names": ["a", "b"] })");
    Asset("scenes/Level.scene", kLevel);
    Asset("scenes/Other.scene", R"({ "objects": [ { "id": "o", "name": "Other" } ] })");
    Asset("levels/001.prefab", kLevel);
    engine->scenes().buildList().Add("scenes/Level.scene");
    engine->scenes().buildList().Add("scenes/Other.scene");
  }
};

TEST_F(SceneDataTest, LoadsFieldsReferencesAssetsAndEvents) {
  Scene& scene = engine->scenes().LoadSceneNow("Level");
  EXPECT_EQ(scene.name(), "Level");
  GameObject* board = scene.GetRootGameObjects().at(0);
  auto* p = board->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(board->layer(), 3);
  EXPECT_EQ(board->tag(), "Board");
  EXPECT_NEAR(board->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->mode, datatest::Mode::Fancy);
  // The last two hex digits are the alpha: 80 is 128, so the expected value is 128 / 255, about
  // 0.502.
  EXPECT_NEAR(p->tint.a, 128.f / 255.f, 1e-6f);
  ASSERT_EQ(p->waves.size(), 2u);
  EXPECT_FLOAT_EQ(p->waves[1].delay, 0.5f);
  // The file gives two values for an array of three; the slot left over stays 0.
  EXPECT_EQ(p->slots, (std::array<int, 3>{4, 5, 0}));
  GameObject* kid = &board->transform().GetChild(0)->gameObject();
  // The same { "ref": "kid" } form fills different kinds of field: target receives the kid's
  // Transform, thing receives the GameObject itself, and partner names a component explicitly.
  EXPECT_EQ(p->target.get(), &kid->transform());
  EXPECT_EQ(p->partner.get(), kid->GetComponent<Probe>());
  EXPECT_EQ(p->thing.get(), kid);
  EXPECT_EQ(kid->GetComponent<Probe>()->partner.get(), p);
  ASSERT_TRUE(p->settings);
  EXPECT_EQ(p->settings->mode, datatest::Mode::Wild);
  EXPECT_EQ(p->settings.get(),
            engine->assets().Load<datatest::Settings>("data/Settings.asset").get())
      << "data assets load once and are shared";

  // One invoke runs both calls in the file. Poke takes no part of the argument, while SetValue is
  // marked Dynamic and so receives the 2.5 passed here.
  p->onDone.Invoke(2.5f);
  EXPECT_EQ(kid->GetComponent<Probe>()->pokes, 1);
  EXPECT_FLOAT_EQ(kid->GetComponent<Probe>()->lastValue, 2.5f);
}

TEST_F(SceneDataTest, TemplateCopyRemapsInsideReferences) {
  auto prefab = engine->assets().Load<Prefab>("levels/001.prefab");
  // The position given here replaces the root's own [1, 2, 3] from the file.
  GameObject* a = Instantiate(*prefab, Vector3(5, 0, 0), math::Identity());
  GameObject* b = Instantiate(*prefab);
  EXPECT_EQ(a->name(), "Board(Clone)");
  EXPECT_NEAR(a->transform().position().x, 5.f, 1e-5f);
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  // The partner is the kid's Probe, so its parent must be this copy's root. The next check shows
  // that the two copies do not share a kid.
  EXPECT_EQ(&pa->partner->gameObject().transform().parent()->gameObject(), a);
  EXPECT_NE(pa->partner.get(), pb->partner.get());

  // A copy of a live object: inside references follow the copy, outside ones stay.
  GameObject* outside = GameObject::Create("outside");
  // Until now thing pointed at the kid inside the hierarchy; it is moved outside so that the next
  // copy holds both sorts of reference.
  pa->thing = outside;
  GameObject* c = Instantiate(*a);
  auto* pc = c->GetComponent<Probe>();
  EXPECT_EQ(pc->thing.get(), outside);
  EXPECT_EQ(&pc->target->gameObject().transform().parent()->gameObject(), c);
  EXPECT_EQ(pc->count, 7);
}

// What a failed load must report. The id and field are compared exactly, whereas reason only has
// to occur somewhere in the message.
struct BadCase {
  const char* file;
  const char* id;
  const char* field;
  const char* reason;
};

TEST_F(SceneDataTest, MalformedFilesNameFileObjectFieldAndReason) {
  constexpr int kDepth = 100000;  // deep enough to exhaust the stack if shown by recursion
  // Puts 100000 nested arrays where an integer belongs. The load must still end in an ordinary
  // error, with the value abbreviated to [...] in its message.
  const std::string deepList =
      R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "count": )" +
      std::string(kDepth, '[') + std::string(kDepth, ']') + "}]} ]}";
  // Object and field are blank where the document fails as a whole, and an object without an id is
  // named by its index, as in #0. The numbers fail at different stages: 1e400 is too large for a
  // double and is refused as JSON, while 1e300 and 1e39 parse but do not fit a float. The deepList
  // entry holds a pointer into that string, which must outlive the table.
  const std::pair<const char*, BadCase> cases[] = {
      {"{ not json", {"", "", "", "not valid JSON"}},
      {R"({"objects": [ {"id": "a", "layer": 1e400} ]})", {"", "", "", "not valid JSON"}},
      {R"({"things": []})", {"", "", "", "expected {\"objects\""}},
      {R"({"objects": [ {"name": "x"} ]})", {"", "#0", "", "needs a non-empty string \"id\""}},
      {R"({"objects": [ {"id": "a"}, {"id": "a"} ]})", {"", "a", "", "duplicate object id"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Nope"}]} ]})",
       {"", "a", "components[0]", "unknown component type 'Nope'"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "count": "x"}]} ]})",
       {"", "a", "Probe.count", "expected an integer"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "count": 1.5}]} ]})",
       {"", "a", "Probe.count", "expected an integer"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "mode": "Odd"}]} ]})",
       {"", "a", "Probe.mode", "unknown Mode value 'Odd' (one of: Plain, Fancy, Wild)"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "speeed": 1}]} ]})",
       {"", "a", "Probe.speeed", "unknown field"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "target": {"ref": "zz"}}]} ]})",
       {"", "a", "Probe.target", "unknown object 'zz'"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "partner": {"ref": "a", "component": "Transform"}}]} ]})",
       {"", "a", "Probe.partner", "has no 'Transform'"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "settings": {"asset": "../etc/passwd"}}]} ]})",
       {"", "a", "Probe.settings", "may not leave the assets root"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "waves": [{"count": true}]}]} ]})",
       {"", "a", "Probe.waves[0].count", "expected an integer"}},
      {R"({"objects": [ {"id": "a", "layer": 40} ]})", {"", "a", "layer", "outside 0..31"}},
      {R"({"objects": [ {"id": "a", "parent": "b"}, {"id": "b", "parent": "a"} ]})",
       {"", "a", "parent", "cycle"}},
      {R"({"objects": [ {"id": "a", "parent": "ghost"} ]})", {"", "a", "parent", "unknown parent"}},
      {deepList.c_str(), {"", "a", "Probe.count", "expected an integer, got array [...]"}},
      {R"({"objects": [ {"id": "a", "components": [{"type": "Probe", "offset": [1e300, 0, 0]}]} ]})",
       {"", "a", "Probe.offset", "number out of range"}},
      {R"({"objects": [ {"id": "a", "transform": {"rotation": [0, 0, 0, 1e39]}} ]})",
       {"", "a", "transform.rotation", "number out of range"}},
  };
  int n = 0;
  for (const auto& [text, want] : cases) {
    // A fresh path for each case lets the check on e.file() tell this failure from the earlier
    // ones.
    const std::string path = "scenes/bad" + std::to_string(n++) + ".scene";
    Asset(path, text);
    engine->scenes().buildList().Add(path);
    try {
      engine->scenes().LoadSceneNow(path);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), path) << text;
      EXPECT_EQ(e.objectId(), want.id) << text;
      EXPECT_EQ(e.field(), want.field) << text;
      EXPECT_NE(std::string(e.what()).find(want.reason), std::string::npos)
          << e.what() << " | wanted: " << want.reason;
    }
    // Checked inside the loop, so a scene left over is pinned to the case that caused it.
    EXPECT_EQ(engine->scenes().sceneCount(), 0) << "a failed load leaves nothing behind: " << text;
  }
}

TEST_F(SceneDataTest, RotationsWithHugeComponentsStillNormalise) {
  // 3e38 still fits a float, whose limit is about 3.4e38, but its square does not, so a length
  // computed naively in floats would be infinite. Two equal components must normalise to the
  // square root of 0.5, about 0.707.
  Asset("scenes/Big.scene",
        R"({"objects": [ {"id": "a", "transform": {"rotation": [0, 3e38, 0, 3e38]}} ]})");
  engine->scenes().buildList().Add("scenes/Big.scene");
  const Quaternion q =
      engine->scenes().LoadSceneNow("Big").GetRootGameObjects().at(0)->transform().localRotation();
  EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
}

TEST_F(SceneDataTest, ADataAssetIsLoadedOnceHoweverItsPathIsWritten) {
  AssetDatabase& db = engine->assets();
  auto settings = db.Load<datatest::Settings>("data/Settings.asset");
  // These differ only in "." parts and doubled slashes, so all of them must reach the object
  // already loaded, which reports the plain form as its path.
  const char* spellings[] = {"data/./Settings.asset", "data//Settings.asset",
                             "./data/Settings.asset"};
  for (const char* same : spellings) EXPECT_EQ(db.Load<datatest::Settings>(same), settings) << same;
  EXPECT_EQ(settings->path(), "data/Settings.asset");
  // This path would end up at the same file inside the root, yet it is refused: ".." is not folded
  // away like the spellings above.
  EXPECT_THROW(db.Load<datatest::Settings>("data/../data/Settings.asset"), LoadError);
}

TEST_F(SceneDataTest, AssetPathsStayInsideTheRoot) {
  AssetDatabase& db = engine->assets();
  for (const char* bad : {"/etc/passwd", "../x.asset", "data/../../x.asset", ""})
    EXPECT_THROW(db.Resolve(bad), LoadError) << bad;
  // The text of this path has no ".." and is relative, so only following the link reveals that it
  // leaves the root.
  std::filesystem::create_symlink("/etc", assets.path() / "escape");
  EXPECT_THROW(db.Resolve("escape/passwd"), LoadError);
  // An ordinary path must still resolve, which shows that the refusals above are not blanket ones.
  EXPECT_NO_THROW(db.Resolve("data/Settings.asset"));
}

}  // namespace
