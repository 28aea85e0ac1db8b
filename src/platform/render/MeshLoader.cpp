// Reads ".mesh" files: a primitive built at load with its sizes, for scenes to name by path, or
// a model composed of parts, each in a material slot of its own (one submesh per slot).
//
//   { "primitive": "HexPrism", "radius": 1, "height": 0.3, "orientation": "PointyTop" }
//   { "primitive": "HexPrism", "radius": 0.6, "height": 0.3, "bevel": 0.04 }
//   { "primitive": "Parts", "parts": [
//       { "shape": "Box", "size": [0.8, 0.3, 1.8], "bevel": 0.06, "material": 0,
//         "position": [0, -0.15, 0] },
//       { "shape": "Extrusion", "outline": [[-0.5, 0], [0.4, 0], [0.2, 0.2], [-0.3, 0.2]],
//         "axis": "X", "depth": 0.7, "bevel": 0.03, "material": 3 },
//       { "shape": "Cylinder", "radius": 0.14, "length": 0.12, "axis": "X", "segments": 10,
//         "position": [0.34, -0.26, 0.55], "mirrorX": true, "material": 4 },
//       { "shape": "Sphere", "radius": 0.4, "segments": 7, "rings": 5, "scale": [1, 0.8, 1] } ] }
//
// Every part may give "position", "euler" (degrees) and "scale" to place it, "material" (slot,
// default 0) and "mirrorX" (a second copy mirrored across x = 0). Extrusions also take "taper"
// (the far end's size; 0 for a cone); boxes, extrusions and cylinders a "bevel".
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/StaticRegistration.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace engine {
namespace {

constexpr int kMostParts = 4096;

struct Reader {
  const nlohmann::json& doc;
  LoadContext& ctx;
  std::string prefix;  // where `doc` is in the file, for a part: "parts[2]."
  float Number(const char* key, float fallback) const {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    ctx.field = prefix + key;
    if (!it->is_number() || it->get<float>() <= 0.f) ctx.Fail("must be a positive number");
    return it->get<float>();
  }
  int Count(const char* key, int fallback, int least) const {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    ctx.field = prefix + key;
    if (!it->is_number_integer() || it->get<int>() < least || it->get<int>() > 1024)
      ctx.Fail("must be a whole number from " + std::to_string(least) + " to 1024");
    return it->get<int>();
  }
};

Vector3 ReadVector3(const nlohmann::json& part, const char* key, const Vector3& fallback,
                    LoadContext& ctx, const std::string& where) {
  auto it = part.find(key);
  if (it == part.end()) return fallback;
  ctx.field = where + key;
  if (!it->is_array() || it->size() != 3) ctx.Fail("must be an array of 3 numbers");
  Vector3 v;
  for (int i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) ctx.Fail("must be an array of 3 numbers");
    v[i] = (*it)[i].get<float>();
  }
  return v;
}

MeshBuilder::Axis ReadAxis(const nlohmann::json& part, LoadContext& ctx, const std::string& where,
                           MeshBuilder::Axis fallback) {
  auto it = part.find("axis");
  if (it == part.end()) return fallback;
  ctx.field = where + "axis";
  if (*it == "X") return MeshBuilder::Axis::X;
  if (*it == "Y") return MeshBuilder::Axis::Y;
  if (*it == "Z") return MeshBuilder::Axis::Z;
  ctx.Fail("must be X, Y or Z");
}

// One part into the builder; `mirror` flips it across x = 0.
void AddPart(MeshBuilder& builder, const nlohmann::json& part, bool mirror, LoadContext& ctx,
             const std::string& where) {
  const Reader r{part, ctx, where};
  auto number = [&](const char* key, float fallback) {
    auto it = part.find(key);
    if (it == part.end()) return fallback;
    ctx.field = where + key;
    if (!it->is_number()) ctx.Fail("must be a number");
    return it->get<float>();
  };
  auto count = [&](const char* key, int fallback, int least) {
    return r.Count(key, fallback, least);
  };
  ctx.field = where + "shape";
  auto shapeIt = part.find("shape");
  if (shapeIt == part.end() || !shapeIt->is_string()) ctx.Fail("must name a shape");
  const std::string shape = shapeIt->get<std::string>();
  const int material = count("material", 0, 0);
  Matrix4 place = Placement(ReadVector3(part, "position", {0, 0, 0}, ctx, where),
                            ReadVector3(part, "euler", {0, 0, 0}, ctx, where),
                            ReadVector3(part, "scale", {1, 1, 1}, ctx, where));
  if (mirror) place = glm::scale(Matrix4(1.f), Vector3(-1, 1, 1)) * place;
  const float bevel = number("bevel", 0.f);
  // The builder's own complaints (a bevel too wide, a concave outline) name the part.
  const std::string whole = where.substr(0, where.size() - 1);
  try {
    if (shape == "Box") {
      const Vector3 size = ReadVector3(part, "size", {1, 1, 1}, ctx, where);
      ctx.field = whole;
      builder.Box(size, place, bevel, material);
    } else if (shape == "Cylinder") {
      const float radius = number("radius", 0.5f), length = number("length", 1.f);
      const MeshBuilder::Axis axis = ReadAxis(part, ctx, where, MeshBuilder::Axis::Y);
      const int segments = count("segments", 12, 3);
      ctx.field = whole;
      builder.Cylinder(radius, length, axis, segments, place, bevel, material);
    } else if (shape == "Sphere") {
      const float radius = number("radius", 0.5f);
      const int segments = count("segments", 8, 3), rings = count("rings", 6, 2);
      ctx.field = whole;
      builder.Add(*meshes::Sphere(radius, segments, rings), place, material);
    } else if (shape == "Extrusion") {
      MeshBuilder::Extrusion e;
      ctx.field = where + "outline";
      auto it = part.find("outline");
      if (it == part.end() || !it->is_array()) ctx.Fail("must be an array of [u, v] corners");
      for (const auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
          ctx.Fail("must be an array of [u, v] corners");
        e.outline.push_back({p[0].get<float>(), p[1].get<float>()});
      }
      e.depth = number("depth", 1.f);
      e.axis = ReadAxis(part, ctx, where, MeshBuilder::Axis::Y);
      e.bevel = bevel;
      e.taper = number("taper", 1.f);
      ctx.field = whole;
      builder.Extrude(e, place, material);
    } else {
      ctx.field = where + "shape";
      ctx.Fail("unknown shape \"" + shape + "\" (Box, Extrusion, Cylinder or Sphere)");
    }
  } catch (const std::invalid_argument& e) {
    ctx.Fail(e.what());
  }
}

std::shared_ptr<Mesh> LoadParts(const nlohmann::json& doc, LoadContext& ctx) {
  ctx.field = "parts";
  auto it = doc.find("parts");
  if (it == doc.end() || !it->is_array() || it->empty()) ctx.Fail("must be a list of parts");
  if (it->size() > kMostParts) ctx.Fail("holds more than 4096 parts");
  MeshBuilder builder;
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& part = (*it)[i];
    const std::string where = "parts[" + std::to_string(i) + "].";
    ctx.field = "parts[" + std::to_string(i) + "]";
    if (!part.is_object()) ctx.Fail("must be an object");
    AddPart(builder, part, false, ctx, where);
    ctx.field = where + "mirrorX";
    auto mirror = part.find("mirrorX");
    if (mirror != part.end() && !mirror->is_boolean()) ctx.Fail("must be true or false");
    if (mirror != part.end() && mirror->get<bool>()) AddPart(builder, part, true, ctx, where);
  }
  return builder.Build();
}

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
  if (kind == "Parts") return LoadParts(doc, ctx);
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
    try {
      return meshes::HexPrism(radius, height, orientation, bevel);
    } catch (const std::invalid_argument& e) {
      ctx.Fail(e.what());
    }
  }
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
  ctx.Fail("unknown primitive \"" + kind +
           "\" (Box, HexPrism, Cylinder, Plane, Quad, Sphere or Parts)");
}

ENGINE_AT_STARTUP(RegisterAssetLoader(".mesh", &LoadMesh));

}  // namespace
}  // namespace engine
