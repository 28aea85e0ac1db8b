// Reads ".material" files into Material assets.
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/StaticRegistration.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// A number that a float holds (a double beyond its range has no float value to become).
bool IsFloat(const nlohmann::json& v) {
  // is_number() must come first, as get<double>() throws on a string. 1e39, for example, is a
  // number but is refused here.
  return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
}

Color ReadColor(const nlohmann::json& v, LoadContext& ctx) {
  // The loop below fills c by v.size(), so this check keeps it within four entries and relies on
  // Fail not returning.
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    ctx.Fail("a colour is an array of 3 or 4 numbers");
  // Alpha starts at 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1).
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!IsFloat(v[i])) ctx.Fail("a colour is an array of 3 or 4 numbers within float range");
    c[i] = static_cast<float>(v[i].get<double>());
  }
  return {c[0], c[1], c[2], c[3]};
}

// Returns a pointer into doc, so doc must outlive its use; an absent section gives nullptr, which
// callers skip. ctx.field is set before the check so that it already names the section when Fail
// is called.
const nlohmann::json* Section(const nlohmann::json& doc, const char* key, LoadContext& ctx) {
  auto it = doc.find(key);
  if (it == doc.end()) return nullptr;
  ctx.field = key;
  if (!it->is_object()) ctx.Fail("must be an object of property names");
  return &*it;
}

// Each part of the file is optional: {} gives a material with an empty shader name and no
// properties.
std::shared_ptr<Asset> LoadMaterial(const std::string& assetPath, const std::filesystem::path&) {
  const nlohmann::json doc = ReadJsonFile(assetPath);
  LoadContext ctx;
  ctx.file = assetPath;
  if (!doc.is_object()) ctx.Fail("a material file holds one JSON object");
  for (const auto& [key, value] : doc.items()) {
    // Refusing unknown keys turns a slip such as "color" for "colors" into an error instead of a
    // section that is silently ignored.
    if (key != "shader" && key != "colors" && key != "floats" && key != "textures" &&
        key != "keywords") {
      ctx.field = key;
      ctx.Fail("unknown material key");
    }
  }
  auto material = std::make_shared<Material>();
  if (auto it = doc.find("shader"); it != doc.end()) {
    ctx.field = "shader";
    if (!it->is_string()) ctx.Fail("must be a string");
    material->SetShader(it->get<std::string>());
  }
  if (const auto* colors = Section(doc, "colors", ctx)) {
    for (const auto& [name, value] : colors->items()) {
      ctx.field = "colors." + name;
      material->SetColor(name, ReadColor(value, ctx));
    }
  }
  if (const auto* floats = Section(doc, "floats", ctx)) {
    for (const auto& [name, value] : floats->items()) {
      ctx.field = "floats." + name;
      if (!IsFloat(value)) ctx.Fail("must be a number within float range");
      material->SetFloat(name, static_cast<float>(value.get<double>()));
    }
  }
  if (const auto* textures = Section(doc, "textures", ctx)) {
    for (const auto& [name, value] : textures->items()) {
      ctx.field = "textures." + name;
      if (!value.is_string()) ctx.Fail("must be an asset path");
      // A texture, or a sprite's texture (a shape generated at load, say).
      const auto asset = LoadAssetAny(value.get<std::string>());
      // Both casts give null for an asset of another kind, or for a null one, so the single test
      // after them covers those cases and a sprite without a texture.
      auto texture = std::dynamic_pointer_cast<Texture2D>(asset);
      if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) texture = sprite->texture();
      if (!texture) ctx.Fail("\"" + value.get<std::string>() + "\" is not a texture or a sprite");
      material->SetTexture(name, std::move(texture));
    }
  }
  if (auto it = doc.find("keywords"); it != doc.end()) {
    ctx.field = "keywords";
    if (!it->is_array()) ctx.Fail("must be an array of keyword names");
    for (const auto& k : *it) {
      if (!k.is_string()) ctx.Fail("must be an array of keyword names");
      // A keyword listed twice is enabled once, since SetKeyword ignores a state that already
      // holds.
      material->EnableKeyword(k.get<std::string>());
    }
  }
  return material;
}

ENGINE_AT_STARTUP(RegisterAssetLoader(".material", &LoadMaterial));

}  // namespace
}  // namespace engine
