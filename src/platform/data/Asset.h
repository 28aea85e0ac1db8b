// Assets: shared data loaded once per run from files under the assets root, by relative path.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // Path relative to the assets root ("levels/cars/001.prefab").
  const std::string& path() const { return path_; }
  // File name without its last extension ("001").
  std::string name() const;

 private:
  friend class AssetDatabase;
  std::string path_;
};

// A field that refers to an asset by path holds one of these.
template <class T>
using AssetRef = std::shared_ptr<T>;

// Loads (once) the asset at `path` of the running engine's database; throws LoadError.
std::shared_ptr<Asset> LoadAssetAny(const std::string& path);

}  // namespace engine
