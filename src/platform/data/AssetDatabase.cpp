#include "platform/data/AssetDatabase.h"

#include "platform/app/Engine.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Prefab.h"
#include "platform/data/StaticRegistration.h"
#include "platform/data/TypeRegistry.h"
#include "platform/templates/TemplateExpansion.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::unordered_map<std::string, AssetLoader>& Loaders() {
  static std::unordered_map<std::string, AssetLoader> loaders;
  return loaders;
}

std::shared_ptr<Asset> LoadDataAsset(const std::string& path, const fs::path&) {
  json doc = ReadJsonFile(path);
  LoadContext ctx;
  ctx.file = path;
  ctx.allowObjectRefs = false;
  if (!doc.is_object()) ctx.Fail("a data asset is a JSON object");
  auto type = doc.find("type");
  if (type == doc.end() || !type->is_string()) ctx.Fail("a data asset needs a \"type\"");
  const DataAssetType* t = TypeRegistry::Get().FindDataAsset(type->get<std::string>());
  if (!t) {
    ctx.field = "type";
    ctx.Fail("unknown data asset type '" + type->get<std::string>() + "'");
  }
  std::shared_ptr<DataAsset> asset = t->create();
  ReadFields(t->fields, t->self(asset.get()), doc, ctx, {"type"});
  try {
    asset->OnLoaded();
  } catch (const LoadError&) {
    throw;
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
  return asset;
}

// Scenes and templates are kept flat: the template instances they hold are expanded here, once.
std::shared_ptr<Asset> LoadPrefab(const std::string& path, const fs::path&) {
  std::shared_ptr<const json> doc = Engine::Current().assets().templates().Template(path);
  LoadContext ctx;
  ctx.file = path;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
    ctx.Fail("expected {\"objects\": [...]}");
  return std::make_shared<Prefab>(std::move(doc), /*flat=*/true);
}

ENGINE_AT_STARTUP(RegisterAssetLoader(".asset", &LoadDataAsset));
ENGINE_AT_STARTUP(RegisterAssetLoader(".prefab", &LoadPrefab));
ENGINE_AT_STARTUP(RegisterAssetLoader(".scene", &LoadPrefab));

}  // namespace

bool RegisterAssetLoader(std::string extension, AssetLoader loader) {
  Loaders()[std::move(extension)] = loader;
  return true;
}

void LoadErrorThrower::WrongType(const std::string& path, const char* wanted) {
  throw LoadError(path, "", "", std::string("asset is not of the requested type ") + wanted);
}

std::string Asset::name() const {
  return fs::path(path_).stem().string();
}

std::shared_ptr<Asset> LoadAssetAny(const std::string& path) {
  return Engine::Current().assets().LoadAny(path);
}

AssetDatabase::AssetDatabase(fs::path root)
    : root_(std::move(root)),
      templates_(std::make_unique<templates::TemplateExpander>(
          [this](const std::string& path) { return ReadJson(*this, path); })) {}
AssetDatabase::~AssetDatabase() = default;

// The root as the system names it, links followed; worked out once (a boot resolves a few hundred
// asset paths, and each full resolution asks the system about every folder on the way).
const fs::path& AssetDatabase::CanonicalRoot(std::error_code& ec) const {
  if (canonicalRoot_.empty()) {
    fs::path base = fs::weakly_canonical(root_, ec);
    if (ec) return canonicalRoot_;
    canonicalRoot_ = std::move(base);
  }
  ec.clear();
  return canonicalRoot_;
}

namespace {
// `base` (canonical) joined with `rel` when no part of `rel` is a link, which is then what
// weakly_canonical would give; empty when a part is a link or cannot be looked at, for the full
// resolution to follow or report.
fs::path WithinCanonical(const fs::path& base, const fs::path& rel) {
  fs::path full = base;
  for (const auto& part : rel) {
    if (part.empty() || part == ".") continue;
    full /= part;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(full, ec);
    if (status.type() == fs::file_type::not_found) {
      // Nothing further exists, so nothing further is a link: the rest joins as written.
      continue;
    }
    if (ec || fs::is_symlink(status)) return {};
  }
  return full;
}
}  // namespace

fs::path AssetDatabase::Resolve(const std::string& assetPath) const {
  auto fail = [&](const std::string& why) -> fs::path { throw LoadError(assetPath, "", "", why); };
  if (assetPath.empty()) return fail("empty asset path");
  if (assetPath.find('\0') != std::string::npos) return fail("asset path holds a NUL byte");
  const fs::path rel(assetPath);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    return fail("asset paths are relative to the assets root");
  for (const auto& part : rel)
    if (part == "..") return fail("asset paths may not leave the assets root");
  std::error_code ec;
  const fs::path& base = CanonicalRoot(ec);
  if (ec) return fail("assets root '" + root_.string() + "' is unreadable: " + ec.message());
  fs::path full = WithinCanonical(base, rel);
  if (full.empty()) full = fs::weakly_canonical(base / rel, ec);
  if (ec) return fail("cannot resolve: " + ec.message());
  // After links are followed the file must still be under the root.
  auto b = base.begin();
  auto f = full.begin();
  for (; b != base.end(); ++b, ++f)
    if (f == full.end() || *b != *f) return fail("asset path leads outside the assets root");
  return full;
}

namespace {
// One spelling per file ("data/./X.asset" and "data//X.asset" are "data/X.asset"), so a data asset
// is loaded once and shared however a reference writes its path.
// A path with ".." is left as written: Resolve refuses it, cached or not.
std::string CacheKey(const std::string& assetPath) {
  const fs::path path(assetPath);
  for (const auto& part : path)
    if (part == "..") return assetPath;
  return path.lexically_normal().generic_string();
}
}  // namespace

bool AssetDatabase::Exists(const std::string& assetPath) const {
  if (cache_.count(CacheKey(assetPath))) return true;
  try {
    return fs::is_regular_file(Resolve(assetPath));
  } catch (const LoadError&) {
    return false;
  }
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& requestedPath) {
  // Paths are mostly written in their one spelling already: a cache key is its own key.
  if (auto it = cache_.find(requestedPath); it != cache_.end()) return it->second;
  const std::string assetPath = CacheKey(requestedPath);
  if (auto it = cache_.find(assetPath); it != cache_.end()) return it->second;
  if (std::find(loading_.begin(), loading_.end(), assetPath) != loading_.end())
    throw LoadError(assetPath, "", "", "asset refers to itself through a cycle of assets");
  const fs::path file = Resolve(requestedPath);
  const std::string ext = fs::path(assetPath).extension().string();
  auto loader = Loaders().find(ext);
  if (loader == Loaders().end())
    throw LoadError(assetPath, "", "", "no loader for '" + ext + "' files");
  loading_.push_back(assetPath);
  std::shared_ptr<Asset> asset;
  try {
    asset = loader->second(assetPath, file);
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  asset->path_ = assetPath;
  cache_[assetPath] = asset;
  return asset;
}

void AssetDatabase::Add(const std::string& assetPath, std::shared_ptr<Asset> asset) {
  asset->path_ = CacheKey(assetPath);
  // A template made in code is also what instances of its path place.
  if (auto* prefab = dynamic_cast<Prefab*>(asset.get()))
    templates_->Put(asset->path_, prefab->document());
  cache_[asset->path_] = std::move(asset);
}

std::vector<std::string> AssetDatabase::List(const std::string& folder,
                                             std::string_view extension) const {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path dir = Resolve(folder);
  const fs::path base = CanonicalRoot(ec);
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension)
      out.push_back(fs::relative(it->path(), base).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

json ReadJsonFile(const std::string& assetPath) {
  return ReadJson(Engine::Current().assets(), assetPath);
}

json ReadJson(const AssetDatabase& assets, const std::string& assetPath) {
  const fs::path file = assets.Resolve(assetPath);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(assetPath, "", "", "cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return json::parse(buffer.str());
  } catch (const json::exception& e) {  // a syntax error, or a number too large ("1e400")
    throw LoadError(assetPath, "", "", std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace engine
