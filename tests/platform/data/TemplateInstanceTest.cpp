// Documents that place templates: per-instance overrides, templates placing templates, copies of
// what they build, and the errors that name the file, the instance and the key at fault.
#include "TestTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LoadError.h"
#include "platform/data/Prefab.h"
#include "platform/templates/TemplateExpansion.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

using namespace engine;
using datatest::Probe;
using testing_support::EngineTest;

namespace {

// A lamp: the root and its bulb refer to each other; the cord is a second root.
constexpr const char* kLamp = R"({ "objects": [
  { "id": "lamp", "name": "Lamp",
    "components": [ { "type": "Probe", "count": 1, "label": "plain",
                      "partner": { "ref": "bulb", "component": "Probe" },
                      "onDone": { "calls": [ { "target": { "ref": "bulb", "component": "Probe" },
                                               "method": "Poke" } ] } } ] },
  { "id": "bulb", "name": "Bulb", "parent": "lamp", "transform": { "position": [0, 2, 0] },
    "components": [ { "type": "Probe", "speed": 1, "target": { "ref": "lamp" } } ] },
  { "id": "cord", "name": "Cord", "components": [ { "type": "Probe", "thing": { "ref": "lamp" } } ] }
] })";

// A post carrying a lamp, whose bulb it turns up.
constexpr const char* kPost = R"({ "objects": [
  { "id": "post", "name": "Post",
    "components": [ { "type": "Probe", "partner": { "ref": "head", "component": "Probe" } } ] },
  { "id": "head", "template": { "asset": "kits/Lamp.prefab" }, "parent": "post",
    "transform": { "position": [0, 3, 0] },
    "overrides": { "bulb": { "components": { "Probe": { "speed": 2 } } } } }
] })";

// A street: a lamp with overrides on its root and its bulb, and a post two templates deep.
constexpr const char* kStreet = R"({ "objects": [
  { "id": "street", "name": "Street" },
  { "id": "lamp-1", "template": { "asset": "kits/Lamp.prefab" }, "parent": "street",
    "name": "Lamp 1", "transform": { "position": [5, 0, 0] },
    "overrides": {
      "lamp": { "components": { "Probe": { "label": "bright" } } },
      "bulb": { "name": "Big Bulb", "transform": { "position": [0, 4, 0] },
                "components": { "Probe": { "speed": 3 } } } } },
  { "id": "post-1", "template": { "asset": "kits/Post.prefab" }, "parent": "street",
    "overrides": { "head/bulb": { "components": { "Probe": { "speed": 4 } } } } }
] })";

class TemplateInstanceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Asset("kits/Lamp.prefab", kLamp);
    Asset("kits/Post.prefab", kPost);
    Asset("levels/street.prefab", kStreet);
  }

  // The object built from the document object `id`, anywhere below `root`.
  static GameObject& ById(GameObject& root, const std::string& id) {
    GameObject* found = nullptr;
    root.VisitHierarchy([&](GameObject& go) {
      if (!found && go.sourceId() == id) found = &go;
    });
    if (!found) throw std::runtime_error("no object built from '" + id + "'");
    return *found;
  }
  static Probe& ProbeOf(GameObject& root, const std::string& id) {
    return *ById(root, id).GetComponent<Probe>();
  }

  // What the street's copies must keep, whatever ids the copy gave its objects: `at` finds an
  // object by the id it had in the level.
  static void ExpectStreet(GameObject& street, const std::function<GameObject&(const char*)>& at) {
    GameObject& lamp = at("lamp-1");
    GameObject& bulb = at("lamp-1/bulb");
    EXPECT_EQ(lamp.name(), "Lamp 1");
    EXPECT_EQ(lamp.transform().parent(), &street.transform());
    EXPECT_FLOAT_EQ(lamp.transform().localPosition().x, 5.f);
    EXPECT_EQ(lamp.GetComponent<Probe>()->label, "bright");
    EXPECT_EQ(lamp.GetComponent<Probe>()->count, 1) << "fields left alone keep the template's";
    EXPECT_EQ(bulb.name(), "Big Bulb");
    EXPECT_FLOAT_EQ(bulb.transform().localPosition().y, 4.f);
    EXPECT_FLOAT_EQ(bulb.GetComponent<Probe>()->speed, 3.f);
    // References inside the template reach the instance's own objects.
    EXPECT_EQ(lamp.GetComponent<Probe>()->partner.get(), bulb.GetComponent<Probe>());
    EXPECT_EQ(bulb.GetComponent<Probe>()->target.get(), &lamp.transform());
    lamp.GetComponent<Probe>()->onDone.Invoke();
    EXPECT_EQ(bulb.GetComponent<Probe>()->pokes, 1);
    // The template's second root goes under the instance's parent.
    GameObject& cord = at("lamp-1/cord");
    EXPECT_EQ(cord.transform().parent(), &street.transform());
    EXPECT_EQ(cord.GetComponent<Probe>()->thing.get(), &lamp);

    // Two templates deep: the level's override wins over the post's own.
    GameObject& head = at("post-1/head");
    EXPECT_EQ(head.transform().parent(), &at("post-1").transform());
    EXPECT_FLOAT_EQ(head.transform().localPosition().y, 3.f);
    EXPECT_EQ(head.GetComponent<Probe>()->label, "plain");
    EXPECT_FLOAT_EQ(at("post-1/head/bulb").GetComponent<Probe>()->speed, 4.f);
    EXPECT_EQ(at("post-1").GetComponent<Probe>()->partner.get(), head.GetComponent<Probe>());
    EXPECT_EQ(at("post-1/head/cord").transform().parent(), &at("post-1").transform());
  }
};

TEST_F(TemplateInstanceTest, AnInstanceTakesItsOverridesTwoTemplatesDeep) {
  GameObject* street = Instantiate(*engine->assets().Load<Prefab>("levels/street.prefab"));
  ExpectStreet(*street, [&](const char* id) -> GameObject& { return ById(*street, id); });
}

TEST_F(TemplateInstanceTest, CopiesKeepTheOverrides) {
  // The template itself: the post's own override on its lamp.
  GameObject* post = Instantiate(*engine->assets().Load<Prefab>("kits/Post.prefab"));
  EXPECT_FLOAT_EQ(ProbeOf(*post, "head/bulb").speed, 2.f);
  EXPECT_EQ(ProbeOf(*post, "post").partner.get(), &ProbeOf(*post, "head"));

  // A copy of the built level: the same values, its references inside the copy. The copy's
  // objects are found by name and place, as a copy writes ids of its own.
  GameObject* street = Instantiate(*engine->assets().Load<Prefab>("levels/street.prefab"));
  std::unordered_map<std::string, std::string> path;  // level id -> names down from the root
  street->VisitHierarchy([&](GameObject& go) {
    std::string p = go.name();
    for (Transform* up = go.transform().parent(); up && up != &street->transform();
         up = up->parent())
      p = up->gameObject().name() + "/" + p;
    path[go.sourceId()] = p;
  });
  GameObject* copy = Instantiate(*street);
  ASSERT_NE(copy, street);
  ExpectStreet(*copy, [&](const char* id) -> GameObject& {
    Transform* at = copy->transform().Find(path.at(id));
    if (!at) throw std::runtime_error(std::string("the copy lacks ") + id);
    return at->gameObject();
  });
  EXPECT_EQ(ProbeOf(*street, "lamp-1/bulb").pokes, 0) << "the copy's event reaches the copy";

  // A document made in code that places a template is expanded when it is built.
  auto code = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
      R"({ "objects": [ { "id": "p", "template": { "asset": "kits/Post.prefab" },
           "overrides": { "head": { "components": { "Probe": { "count": 9 } } } } } ] })"));
  EXPECT_EQ(ProbeOf(*Instantiate(Prefab(code)), "p/head").count, 9);
}

TEST_F(TemplateInstanceTest, ATemplateIsReadOncePerRun) {
  Asset("scenes/Night.scene", R"({ "objects": [
    { "id": "lamp-9", "template": { "asset": "kits/Lamp.prefab" }, "name": "Night Lamp" } ] })");
  engine->scenes().buildList().Add("scenes/Night.scene");
  EXPECT_NE(engine->assets().Load<Prefab>("levels/street.prefab"), nullptr);
  std::filesystem::remove(assets.path() / "kits/Lamp.prefab");
  // Placed again after its file is gone: from the expansion kept for the run, in a scene too.
  Scene& night = engine->scenes().LoadSceneNow("Night");
  ASSERT_EQ(night.GetRootGameObjects().size(), 2u);  // the lamp and its cord
  EXPECT_EQ(night.GetRootGameObjects()[0]->name(), "Night Lamp");
  EXPECT_EQ(night.GetRootGameObjects()[0]->GetComponent<Probe>()->label, "plain");
}

TEST_F(TemplateInstanceTest, BadInstancesNameTheFileTheInstanceAndTheKey) {
  Asset("kits/Stray.prefab", R"({ "objects": [
    { "id": "s", "components": [ { "type": "Probe",
                                   "partner": { "ref": "elsewhere", "component": "Probe" } } ] } ] })");
  Asset(
      "kits/A.prefab",
      R"({ "objects": [ { "id": "a" }, { "id": "b-1", "parent": "a", "template": "kits/B.prefab" } ] })");
  Asset(
      "kits/B.prefab",
      R"({ "objects": [ { "id": "b" }, { "id": "a-1", "parent": "b", "template": "kits/A.prefab" } ] })");
  Asset("kits/BadPost.prefab", R"({ "objects": [ { "id": "post" },
    { "id": "head", "template": { "asset": "kits/Lamp.prefab" }, "parent": "post",
      "overrides": { "bulb": { "components": { "Probe": { "sped": 2 } } } } } ] })");

  auto lamp = [](const std::string& overrides) {
    return R"({ "objects": [ { "id": "lamp-1", "template": { "asset": "kits/Lamp.prefab" },
              "overrides": )" +
           overrides + " } ] }";
  };
  auto place = [](const char* id, const char* kit) {
    return std::string(R"({ "objects": [ { "id": ")") + id + R"(", "template": { "asset": ")" +
           kit + R"(" } } ] })";
  };
  const struct {
    const char* what;
    std::string level;
    std::string instance, key;
    const char* reason;
  } cases[] = {
      {"an override of an object the template lacks", lamp(R"({ "bulbz": { "name": "x" } })"),
       "lamp-1", "overrides.bulbz", "template 'kits/Lamp.prefab' has no object 'bulbz'"},
      {"an override of a component the object lacks",
       lamp(R"({ "bulb": { "components": { "Camera": { "fieldOfView": 40 } } } })"), "lamp-1",
       "overrides.bulb.components.Camera", "has no Camera on object 'bulb'"},
      {"an override of a field the template does not write",
       lamp(R"({ "bulb": { "components": { "Probe": { "sped": 2 } } } })"), "lamp-1",
       "overrides.bulb.components.Probe.sped", "writes no 'sped' in the Probe of object 'bulb'"},
      {"an unknown key of an override", lamp(R"({ "bulb": { "colour": "red" } })"), "lamp-1",
       "overrides.bulb.colour", "unknown override key"},
      {"a reference out of the template", place("stray-1", "kits/Stray.prefab"), "stray-1",
       "template",
       "template 'kits/Stray.prefab': object 's', field 'components[0].partner' refers to "
       "'elsewhere', which is not an object of the template"},
      {"templates that place each other", place("a-0", "kits/A.prefab"), "a-0", "template",
       "templates place one another in a cycle: kits/A.prefab -> kits/B.prefab -> kits/A.prefab"},
      {"a bad override inside a placed template", place("post-1", "kits/BadPost.prefab"), "post-1",
       "template",
       "kits/BadPost.prefab: object 'head', field 'overrides.bulb.components.Probe.sped'"},
      {"a template that is not there", place("gone-1", "kits/Gone.prefab"), "gone-1", "template",
       "kits/Gone.prefab: cannot open the file"},
      {"components written on an instance",
       R"({ "objects": [ { "id": "lamp-1", "template": "kits/Lamp.prefab", "components": [] } ] })",
       "lamp-1", "components", "through \"overrides\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Asset("levels/bad.prefab", c.level);  // a failed load is not kept: each case reads anew
    try {
      engine->assets().Load<Prefab>("levels/bad.prefab");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "levels/bad.prefab");
      EXPECT_EQ(e.objectId(), c.instance);
      EXPECT_EQ(e.field(), c.key);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
