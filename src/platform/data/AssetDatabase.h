// AssetDatabase: loads assets once per run from the assets root, by relative path, and shares
// them. Paths are checked so that no asset can be read from outside the root.
#pragma once

#include "platform/data/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
namespace templates {
class TemplateExpander;
}

// Reads one kind of asset (by file extension, ".material"); throws LoadError on bad data.
using AssetLoader = std::shared_ptr<Asset> (*)(const std::string& assetPath,
                                               const std::filesystem::path& file);
bool RegisterAssetLoader(std::string extension, AssetLoader loader);

class AssetDatabase {
 public:
  explicit AssetDatabase(std::filesystem::path root);
  ~AssetDatabase();

  const std::filesystem::path& root() const { return root_; }
  // The absolute file of an assets-relative path; throws LoadError for absolute paths, ".."
  // segments or a result (after following links) outside the root.
  std::filesystem::path Resolve(const std::string& assetPath) const;
  bool Exists(const std::string& assetPath) const;

  // Loads (once) and returns the asset; throws LoadError naming the file and the reason.
  std::shared_ptr<Asset> LoadAny(const std::string& assetPath);
  template <class T>
  std::shared_ptr<T> Load(const std::string& assetPath);

  // Adds an asset made in code under a path (tests, generated assets).
  void Add(const std::string& assetPath, std::shared_ptr<Asset> asset);
  // Every asset path under a folder of the root with the given extension, sorted.
  std::vector<std::string> List(const std::string& folder, std::string_view extension) const;

  // Scenes and templates as flat documents, each expanded once per run (template instances
  // replaced by their objects).
  templates::TemplateExpander& templates() { return *templates_; }

 private:
  const std::filesystem::path& CanonicalRoot(std::error_code& ec) const;

  std::filesystem::path root_;
  std::unique_ptr<templates::TemplateExpander> templates_;
  mutable std::filesystem::path canonicalRoot_;  // empty until first needed
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
  std::vector<std::string> loading_;  // to refuse cycles
};

class LoadErrorThrower {
 public:
  [[noreturn]] static void WrongType(const std::string& path, const char* wanted);
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& assetPath) {
  auto any = LoadAny(assetPath);
  auto typed = std::dynamic_pointer_cast<T>(any);
  if (!typed) LoadErrorThrower::WrongType(assetPath, typeid(T).name());
  return typed;
}

}  // namespace engine
