// Material: a shader name with colours, floats and textures by property, and enabled keywords.
// Loaded from ".material" JSON files; renderers copy it into per-object instances on demand.
//
//   { "shader": "Lit", "colors": { "_Color": [1, 0.5, 0, 1] }, "floats": { "_Glossiness": 0.4 },
//     "textures": { "_MainTex": "textures/car.png" }, "keywords": ["_EMISSION"] }
#pragma once

#include "platform/data/Asset.h"
#include "platform/math/Math.h"
#include "platform/render/PropertyId.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

class Material : public Asset {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}
  // A copy has the same values and keywords; it remembers the material it was copied from.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  // The material this one was copied from (renderer instances), or nullptr.
  const Material* source() const { return source_; }

  // Properties by id (fast, for renderers) or by name. Getters return the default for a
  // property that is not set (white, 0, no texture).
  bool HasColor(PropertyId id) const;
  Color GetColor(PropertyId id) const;
  void SetColor(PropertyId id, const Color& c);
  bool HasFloat(PropertyId id) const;
  float GetFloat(PropertyId id) const;
  void SetFloat(PropertyId id, float v);
  bool HasTexture(PropertyId id) const;
  const std::shared_ptr<Texture2D>& GetTexture(PropertyId id) const;
  void SetTexture(PropertyId id, std::shared_ptr<Texture2D> texture);

  bool HasColor(std::string_view name) const { return HasColor(PropertyToId(name)); }
  Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  void SetColor(std::string_view name, const Color& c) { SetColor(PropertyToId(name), c); }
  bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
  void SetFloat(std::string_view name, float v) { SetFloat(PropertyToId(name), v); }
  bool HasTexture(std::string_view name) const { return HasTexture(PropertyToId(name)); }
  const std::shared_ptr<Texture2D>& GetTexture(std::string_view name) const {
    return GetTexture(PropertyToId(name));
  }
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
    SetTexture(PropertyToId(name), std::move(t));
  }
  // Whether any kind of property of that name is set.
  bool HasProperty(std::string_view name) const;

  // The main colour ("_Color") and main texture ("_MainTex").
  Color color() const { return GetColor(kColor()); }
  void SetColor(const Color& c) { SetColor(kColor(), c); }
  const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture(kMainTex()); }

  // Shader keywords (variants such as "_EMISSION").
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  void SetKeyword(std::string_view keyword, bool on);
  bool IsKeywordEnabled(std::string_view keyword) const;
  bool IsKeywordEnabled(PropertyId keyword) const;
  const std::vector<PropertyId>& enabledKeywords() const { return keywords_; }

  // Value lists for a renderer to walk without look-ups.
  struct ColorValue {
    PropertyId id;
    Color value;
  };
  struct FloatValue {
    PropertyId id;
    float value;
  };
  struct TextureValue {
    PropertyId id;
    std::shared_ptr<Texture2D> value;
  };
  const std::vector<ColorValue>& colors() const { return colors_; }
  const std::vector<FloatValue>& floats() const { return floats_; }
  const std::vector<TextureValue>& textures() const { return textures_; }

  // Grows with every change, so a renderer can skip unchanged materials.
  uint64_t version() const { return version_; }

  static PropertyId kColor();
  static PropertyId kMainTex();

 private:
  std::string shader_;
  const Material* source_ = nullptr;
  std::vector<ColorValue> colors_;
  std::vector<FloatValue> floats_;
  std::vector<TextureValue> textures_;
  std::vector<PropertyId> keywords_;
  uint64_t version_ = 1;
};

}  // namespace engine
