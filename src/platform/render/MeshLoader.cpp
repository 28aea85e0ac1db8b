// Reads ".mesh" files: a primitive built at load with its sizes, for scenes to name by path.
//
//   { "primitive": "HexPrism", "radius": 1, "height": 0.3, "orientation": "PointyTop" }
//   { "primitive": "HexPrism", "radius": 0.6, "height": 0.3, "bevel": 0.04 }
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/StaticRegistration.h"
#include "platform/render/Mesh.h"

namespace engine {
namespace {

// Holds references to the document and the context, so it must not outlive either. A missing key
// quietly gives the fallback, while a key that is present but wrong fails the load. The code after
// each Fail counts on it not returning.
struct Reader {
  const nlohmann::json& doc;
  LoadContext& ctx;
  float Number(const char* key, float fallback) const {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    ctx.field = key;
    // Zero is refused as well, so a sharp HexPrism leaves "bevel" out instead of setting it to 0.
    if (!it->is_number() || it->get<float>() <= 0.f) ctx.Fail("must be a positive number");
    return it->get<float>();
  }
  int Count(const char* key, int fallback, int least) const {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    ctx.field = key;
    // The type test comes first so that get<int>() runs on integers alone. A value written as 24.0
    // is a float to the parser and is refused.
    if (!it->is_number_integer() || it->get<int>() < least || it->get<int>() > 1024)
      ctx.Fail("must be a whole number from " + std::to_string(least) + " to 1024");
    return it->get<int>();
  }
};

std::shared_ptr<Asset> LoadMesh(const std::string& assetPath, const std::filesystem::path&) {
  const nlohmann::json doc = ReadJsonFile(assetPath);
  LoadContext ctx;
  ctx.file = assetPath;
  if (!doc.is_object()) ctx.Fail("a mesh file holds one JSON object");
  ctx.field = "primitive";
  auto it = doc.find("primitive");
  if (it == doc.end() || !it->is_string()) ctx.Fail("must name a primitive");
  const std::string kind = it->get<std::string>();
  const Reader r{doc, ctx};
  if (kind == "Box") {
    Vector3 size{1, 1, 1};
    if (auto s = doc.find("size"); s != doc.end()) {
      ctx.field = "size";
      if (!s->is_array() || s->size() != 3) ctx.Fail("must be an array of 3 numbers");
      for (int i = 0; i < 3; ++i) {
        if (!(*s)[i].is_number() || (*s)[i].get<float>() <= 0.f)
          ctx.Fail("must be positive numbers");
        size[i] = (*s)[i].get<float>();
      }
    }
    return meshes::Box(size);
  }
  if (kind == "HexPrism") {
    HexOrientation orientation = HexOrientation::FlatTop;
    if (auto o = doc.find("orientation"); o != doc.end()) {
      ctx.field = "orientation";
      if (*o == "PointyTop")
        orientation = HexOrientation::PointyTop;
      else if (*o != "FlatTop")
        ctx.Fail("must be FlatTop or PointyTop");
    }
    const float radius = r.Number("radius", 1.f), height = r.Number("height", 0.25f);
    const float bevel = r.Number("bevel", 0.f);
    ctx.field = "bevel";  // the only size the sizes above can still refuse
    // The builder is the one that knows how bevel, radius and height limit each other. Its
    // exception is turned into a load failure carrying the file and field: with the default height
    // of 0.25, a bevel of 0.3 ends up here.
    try {
      return meshes::HexPrism(radius, height, orientation, bevel);
    } catch (const std::invalid_argument& e) {
      ctx.Fail(e.what());
    }
  }
  // Function arguments are evaluated in no fixed order, so when two keys are wrong either one may
  // be reported. The least count of 3 matches the builder's own check, which lets the fault be
  // reported against its key.
  if (kind == "Cylinder")
    return meshes::Cylinder(r.Number("radius", 0.5f), r.Number("height", 1.f),
                            r.Count("segments", 24, 3));
  if (kind == "Plane")
    return meshes::Plane(r.Number("width", 1.f), r.Number("depth", 1.f),
                         r.Count("subdivisions", 1, 1));
  if (kind == "Quad") return meshes::Quad(r.Number("width", 1.f), r.Number("height", 1.f));
  if (kind == "Sphere")
    return meshes::Sphere(r.Number("radius", 0.5f), r.Count("segments", 24, 3),
                          r.Count("rings", 16, 2));
  ctx.field = "primitive";
  ctx.Fail("unknown primitive \"" + kind + "\" (Box, HexPrism, Cylinder, Plane, Quad or Sphere)");
}

// LoadMesh is local to this file, so this registration is the way the asset code reaches it.
ENGINE_AT_STARTUP(RegisterAssetLoader(".mesh", &LoadMesh));

}  // namespace
}  // namespace engine
