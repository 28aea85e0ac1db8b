/*
 * Turns the four serialized key and value lists into hash maps and answers lookups from them.
 * Initialize sends each list through Fill, and the getters share Lookup. Until Initialize has run
 * the maps are empty, so a valid key finds nothing.
 */
#include "services/AssetManager.h"

#include <stdexcept>

namespace {

template <class T>
void Fill(std::unordered_map<std::string, T>& map,
          const std::vector<Veltrane::Data::DictionaryData<T>>& list, const char* listName,
          const std::string& file) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& pair = list[i];
    // Names the exact entry for the error text, such as spriteData[2] for the third pair, after
    // the asset's path.
    const std::string where = "'" + file + "' " + listName + "[" + std::to_string(i) + "]";
    if (pair.key.empty()) throw std::invalid_argument(where + ": the key is empty");
    // emplace leaves an existing key alone and reports false, so the first value stays. The maps
    // are not cleared beforehand, so repeating Initialize with a filled list throws here too.
    if (!map.emplace(pair.key, pair.value).second)
      throw std::invalid_argument(where + ": the key '" + pair.key + "' is already listed");
  }
}

template <class T>
T Lookup(const std::unordered_map<std::string, T>& map, const std::string& key, const char* what) {
  if (key.empty()) throw std::invalid_argument(std::string(what) + ": the key is empty");
  auto it = map.find(key);
  // A missing key gives a default-constructed reference; an empty key counts as a caller's mistake
  // and throws above.
  return it == map.end() ? T() : it->second;
}

}  // namespace

void AssetManager::Initialize() {
  Fill(sprites, spriteData, "spriteData", path());
  Fill(gameObjects, prefabData, "prefabData", path());
  Fill(materials, materialData, "materialData", path());
  Fill(textures, textureData, "textureData", path());
}

AssetManager::SpriteRef AssetManager::GetSprite(const std::string& key) const {
  return Lookup(sprites, key, "GetSprite");
}
AssetManager::PrefabRef AssetManager::GetPrefab(const std::string& key) const {
  return Lookup(gameObjects, key, "GetPrefab");
}
AssetManager::MaterialRef AssetManager::GetMaterial(const std::string& key) const {
  return Lookup(materials, key, "GetMaterial");
}
AssetManager::TextureRef AssetManager::GetTexture2D(const std::string& key) const {
  return Lookup(textures, key, "GetTexture2D");
}

ENGINE_REGISTER(AssetManager);
