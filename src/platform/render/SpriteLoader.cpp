// Reads ".sprite" files: a texture region, or a shape generated into a texture.
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/StaticRegistration.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Checks the type before converting, so a string or null in the file fails with a message about
// the current field.
float Number(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("must be a number");
  const double d = v.get<double>();
  // The limit is tested while the value is still a double, since narrowing something like 1e39 to
  // float would be out of range. The negated form also catches NaN.
  if (!(std::fabs(d) <= FLT_MAX)) ctx.Fail("must be a number within float range");
  return static_cast<float>(d);
}

// A number used as a whole count (fractions are dropped), checked against [lo, hi] first.
int Count(float value, double lo, double hi, LoadContext& ctx) {
  // The upper bound is exclusive at hi + 1 because the cast drops fractions: with hi 100, 100.9
  // passes and becomes 100, while 101 fails. With lo 1, 0.5 fails rather than becoming 0. The
  // bounds are doubles, so adding 1 to INT_MAX does not overflow, and NaN fails both comparisons.
  if (!(value >= lo && value < hi + 1))
    ctx.Fail("must lie between " + std::to_string(static_cast<long long>(lo)) + " and " +
             std::to_string(static_cast<long long>(hi)));
  return static_cast<int>(value);
}

// Demands the exact length, so callers can index the result without checking it.
std::vector<float> Numbers(const nlohmann::json& v, size_t count, LoadContext& ctx) {
  if (!v.is_array() || v.size() != count)
    ctx.Fail("must be an array of " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& e : v) out.push_back(Number(e, ctx));
  return out;
}

// The match is exact and case-sensitive. A new shape needs a row in the table and a mention in the
// message below, which is written out by hand.
SpriteShape ShapeNamed(const std::string& name, LoadContext& ctx) {
  static const std::pair<const char*, SpriteShape> kNames[] = {
      {"RoundedRect", SpriteShape::RoundedRect},
      {"Circle", SpriteShape::Circle},
      {"Ring", SpriteShape::Ring},
      {"Gear", SpriteShape::Gear},
      {"Coin", SpriteShape::Coin},
      {"Diamond", SpriteShape::Diamond},
      {"Knob", SpriteShape::Knob},
      {"Star", SpriteShape::Star}};
  for (const auto& [n, s] : kNames)
    if (name == n) return s;
  ctx.Fail("unknown shape \"" + name +
           "\" (RoundedRect, Circle, Ring, Gear, Coin, Diamond, Knob or Star)");
}

// Collects the shape's parameters, then has GenerateShape draw them into a texture. A missing key
// leaves the ShapeParams default in place. ctx.field is set before each value is read, so that a
// failure can be tied to its key.
std::shared_ptr<Texture2D> MakeShape(const nlohmann::json& doc, LoadContext& ctx) {
  ctx.field = "shape";
  if (!doc["shape"].is_string()) ctx.Fail("must be a shape name");
  const SpriteShape shape = ShapeNamed(doc["shape"].get<std::string>(), ctx);
  ShapeParams p;
  if (auto it = doc.find("size"); it != doc.end()) {
    ctx.field = "size";
    const auto s = Numbers(*it, 2, ctx);
    // Bounding the size here keeps a file from asking for a texture larger than kMaxSize on either
    // side; a width of 64.7 becomes 64.
    p.width = Count(s[0], 1, Texture2D::kMaxSize, ctx);
    p.height = Count(s[1], 1, Texture2D::kMaxSize, ctx);
  }
  // Pairs each key with the member it fills, so one loop reads all four optional numbers.
  const std::pair<const char*, float*> floats[] = {{"radius", &p.radius},
                                                   {"innerRadius", &p.innerRadius},
                                                   {"outerRadius", &p.outerRadius},
                                                   {"softness", &p.softness}};
  for (const auto& [key, target] : floats)
    if (auto it = doc.find(key); it != doc.end()) {
      ctx.field = key;
      *target = Number(*it, ctx);
    }
  if (auto it = doc.find("teeth"); it != doc.end()) {
    ctx.field = "teeth";
    // Only the int range is enforced here, to keep the cast defined; the minimum of 3 teeth is
    // GenerateShape's rule and applies to gears alone.
    p.teeth = Count(Number(*it, ctx), INT_MIN, INT_MAX, ctx);
  }
  // Turns a rejected parameter combination into a load failure reported through ctx.
  try {
    return GenerateShape(shape, p);
  } catch (const std::invalid_argument& e) {
    ctx.Fail(e.what());
  }
}

// Works in stages: reject unknown keys, obtain a texture from a file or a shape, read the optional
// region settings, then let Sprite::Create validate them together.
std::shared_ptr<Asset> LoadSprite(const std::string& assetPath, const std::filesystem::path&) {
  const nlohmann::json doc = ReadJsonFile(assetPath);
  LoadContext ctx;
  ctx.file = assetPath;
  if (!doc.is_object()) ctx.Fail("a sprite file holds one JSON object");
  // Every key read in this file must be listed here. A misspelt key then fails the load instead of
  // quietly leaving a default in effect.
  static const char* kKeys[] = {"texture",       "shape",       "size",  "radius",
                                "innerRadius",   "outerRadius", "teeth", "rect",
                                "pixelsPerUnit", "border",      "pivot", "softness"};
  // Not a structured binding: lambdas cannot capture those before clang 16.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
        std::end(kKeys)) {
      ctx.field = key;
      ctx.Fail("unknown sprite key");
    }
  }
  const bool hasTexture = doc.contains("texture"), hasShape = doc.contains("shape");
  // The two flags are equal when both keys are present and when neither is, so one test rejects
  // both cases.
  if (hasTexture == hasShape) ctx.Fail("a sprite names either a \"texture\" or a \"shape\"");
  std::shared_ptr<Texture2D> texture;
  if (hasShape) {
    texture = MakeShape(doc, ctx);
  } else {
    ctx.field = "texture";
    if (!doc["texture"].is_string()) ctx.Fail("must be an asset path");
    // The cast gives null when the path names an asset of another type, which the next check
    // reports.
    texture = std::dynamic_pointer_cast<Texture2D>(LoadAssetAny(doc["texture"].get<std::string>()));
    if (!texture) ctx.Fail("is not a texture");
  }
  // Defaults cover the whole texture, generated ones included, so "rect" is needed only for a
  // smaller region.
  Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.f;
  Vector4 border{0, 0, 0, 0};
  if (auto it = doc.find("rect"); it != doc.end()) {
    ctx.field = "rect";
    const auto r = Numbers(*it, 4, ctx);
    rect = {r[0], r[1], r[2], r[3]};
  }
  if (auto it = doc.find("pivot"); it != doc.end()) {
    ctx.field = "pivot";
    const auto v = Numbers(*it, 2, ctx);
    pivot = {v[0], v[1]};
  }
  if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
    ctx.field = "pixelsPerUnit";
    ppu = Number(*it, ctx);
  }
  if (auto it = doc.find("border"); it != doc.end()) {
    ctx.field = "border";
    const auto v = Numbers(*it, 4, ctx);
    border = {v[0], v[1], v[2], v[3]};
  }
  // Create judges the values in combination, so its error should not be pinned to the last key
  // read.
  ctx.field.clear();
  try {
    // The rect was already derived from the texture's size, so the pointer can be given up here.
    return Sprite::Create(std::move(texture), rect, pivot, ppu, border);
  } catch (const std::invalid_argument& e) {
    ctx.Fail(e.what());
  }
}

// Ties the extension to LoadSprite at startup; the function is local to this file, so this
// registration is how it is reached.
ENGINE_AT_STARTUP(RegisterAssetLoader(".sprite", &LoadSprite));

}  // namespace
}  // namespace engine
