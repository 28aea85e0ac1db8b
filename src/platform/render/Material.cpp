/*
 * Stores a material's properties in unsorted lists, one per value kind, that are searched from the
 * front by id. SetColor, SetFloat and SetTexture replace the entry with that id or append one, so
 * an id occurs at most once per list, and then raise version_ for anyone who compares it with an
 * earlier number. Names and keywords are turned into ids by PropertyToId before a search.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {

template <class V>
auto Find(V& values, PropertyId id) {
  return std::find_if(values.begin(), values.end(), [id](const auto& v) { return v.id == id; });
}

}  // namespace

// source_ points at the direct original, so a copy of a copy names the first copy, and as a bare
// pointer it keeps nothing alive. version_ is not copied and starts at 1 again; textures are
// shared, not duplicated.
Material::Material(const Material& other)
    : Asset(other),
      shader_(other.shader_),
      source_(&other),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_) {}

PropertyId Material::kColor() {
  static const PropertyId id = PropertyToId("_Color");
  return id;
}

PropertyId Material::kMainTex() {
  static const PropertyId id = PropertyToId("_MainTex");
  return id;
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

bool Material::HasColor(PropertyId id) const {
  return Find(colors_, id) != colors_.end();
}

Color Material::GetColor(PropertyId id) const {
  auto it = Find(colors_, id);
  return it != colors_.end() ? it->value : Color::White();
}

void Material::SetColor(PropertyId id, const Color& c) {
  auto it = Find(colors_, id);
  if (it != colors_.end())
    it->value = c;
  else
    colors_.push_back({id, c});
  ++version_;
}

bool Material::HasFloat(PropertyId id) const {
  return Find(floats_, id) != floats_.end();
}

float Material::GetFloat(PropertyId id) const {
  auto it = Find(floats_, id);
  return it != floats_.end() ? it->value : 0.f;
}

void Material::SetFloat(PropertyId id, float v) {
  auto it = Find(floats_, id);
  if (it != floats_.end())
    it->value = v;
  else
    floats_.push_back({id, v});
  ++version_;
}

bool Material::HasTexture(PropertyId id) const {
  return Find(textures_, id) != textures_.end();
}

const std::shared_ptr<Texture2D>& Material::GetTexture(PropertyId id) const {
  // Static because the function returns a reference. A reference to a stored entry can be left
  // dangling once SetTexture appends another.
  static const std::shared_ptr<Texture2D> none;
  auto it = Find(textures_, id);
  return it != textures_.end() ? it->value : none;
}

void Material::SetTexture(PropertyId id, std::shared_ptr<Texture2D> texture) {
  auto it = Find(textures_, id);
  if (it != textures_.end())
    it->value = std::move(texture);
  else
    textures_.push_back({id, std::move(texture)});
  ++version_;
}

bool Material::HasProperty(std::string_view name) const {
  const PropertyId id = PropertyToId(name);
  return HasColor(id) || HasFloat(id) || HasTexture(id);
}

void Material::EnableKeyword(std::string_view keyword) {
  SetKeyword(keyword, true);
}
void Material::DisableKeyword(std::string_view keyword) {
  SetKeyword(keyword, false);
}

void Material::SetKeyword(std::string_view keyword, bool on) {
  const PropertyId id = PropertyToId(keyword);
  auto it = std::find(keywords_.begin(), keywords_.end(), id);
  // Already in the wanted state: returning here leaves version_ alone and means that no duplicate
  // is added and end() is not erased.
  if (on == (it != keywords_.end())) return;
  if (on)
    keywords_.push_back(id);
  else
    keywords_.erase(it);
  ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return IsKeywordEnabled(PropertyToId(keyword));
}

bool Material::IsKeywordEnabled(PropertyId keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
