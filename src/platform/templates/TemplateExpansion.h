// Template instances in scene and template documents. A document ({"objects": [...]}) may place a
// template instead of writing an object out:
//
//   { "id": "car-1", "template": {"asset": "kits/cars/Car2.prefab"}, "parent": "level",
//     "name": "Car 1", "transform": {"position": [0, 0, 0], "euler": [0, 90, 0]},
//     "overrides": { "path": { "components": { "SplinePath": { "points": [[0,0,0], [14,0,0]] } } }
//     } }
//
// Expansion turns such a document into the flat one the object builder reads: the template's first
// root object takes the instance's id, parent, name, tag, layer, active flag and transform fields;
// every other object is "<instance id>/<template id>"; references inside the template follow the
// new ids; overrides replace values the template writes, object by object. Templates may place
// templates (ids nest: "row-1/car-2/path"); a cycle is an error naming the chain.
//
// Only the JSON library, the standard library and the engine's one load error are used, so that
// the level tools read level files exactly as the game builds them, without linking the engine.
#pragma once

#include "platform/data/LoadError.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::templates {

// A document that cannot be expanded throws LoadError: the file, the object (an instance's id), the
// field (the instance key or override key, "overrides.path.components.SplinePath.points") and the
// reason.

// Returns a template's document as written, by asset path ("kits/cars/Car2.prefab"); throws a
// std::exception naming the file when it cannot.
using DocumentReader = std::function<nlohmann::json(const std::string& assetPath)>;

// Reads JSON files under `root`. Absolute paths, ".." segments and links that lead outside the
// root are refused.
DocumentReader FileReader(std::filesystem::path root);

class TemplateExpander {
 public:
  explicit TemplateExpander(DocumentReader reader);
  ~TemplateExpander();
  TemplateExpander(const TemplateExpander&) = delete;
  TemplateExpander& operator=(const TemplateExpander&) = delete;

  // The flat document of the template at `assetPath`: read and expanded on first use, then shared
  // for the expander's lifetime. Throws LoadError, or what the reader throws for this file.
  std::shared_ptr<const nlohmann::json> Template(const std::string& assetPath);
  // Uses `document` as the template at `assetPath` from now on (documents made in code).
  void Put(const std::string& assetPath, const nlohmann::json& document);

  // `document` with every instance replaced by its template's objects; `file` names the document
  // in errors. Throws LoadError.
  nlohmann::json Expand(const nlohmann::json& document, const std::string& file);
  // Whether the document places any template (a flat one is read as it is).
  static bool HasInstances(const nlohmann::json& document);

  // One spelling per file ("kits/./Car2.prefab" is "kits/Car2.prefab"), the key of the cache.
  static std::string CacheKey(const std::string& assetPath);

 private:
  void Place(const nlohmann::json& instance, const std::string& file, nlohmann::json& out);

  DocumentReader reader_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
  std::vector<std::string> expanding_;  // templates being expanded, outermost first
};

}  // namespace engine::templates
