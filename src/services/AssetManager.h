// The game's shared assets by key (sprites, object templates, materials, textures), turned into
// lookup tables at boot.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "services/DictionaryData.h"

#include <string>
#include <unordered_map>
#include <vector>

class AssetManager : public engine::DataAsset {
 public:
  using SpriteRef = engine::AssetRef<engine::Sprite>;
  using PrefabRef = engine::AssetRef<engine::Prefab>;
  using MaterialRef = engine::AssetRef<engine::Material>;
  using TextureRef = engine::AssetRef<engine::Texture2D>;

  std::vector<Veltrane::Data::DictionaryData<SpriteRef>> spriteData;
  std::vector<Veltrane::Data::DictionaryData<PrefabRef>> prefabData;
  std::vector<Veltrane::Data::DictionaryData<MaterialRef>> materialData;
  std::vector<Veltrane::Data::DictionaryData<TextureRef>> textureData;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AssetManager, spriteData));
    f(ENGINE_FIELD(AssetManager, prefabData));
    f(ENGINE_FIELD(AssetManager, materialData));
    f(ENGINE_FIELD(AssetManager, textureData));
  }

  // Fills the four tables in the order sprites, templates, materials, textures. A duplicate or
  // empty key throws std::invalid_argument naming the list and the key; pairs before it stay.
  void Initialize();

  // The asset under `key`, or null when none of that kind is listed; an empty key throws.
  SpriteRef GetSprite(const std::string& key) const;
  PrefabRef GetPrefab(const std::string& key) const;
  MaterialRef GetMaterial(const std::string& key) const;
  TextureRef GetTexture2D(const std::string& key) const;

 private:
  std::unordered_map<std::string, SpriteRef> sprites;
  std::unordered_map<std::string, PrefabRef> gameObjects;
  std::unordered_map<std::string, MaterialRef> materials;
  std::unordered_map<std::string, TextureRef> textures;
};
