// LoadContext / SaveContext: where a read or write is (for error messages) and what is pending.
// Internal to the data layer; includes the full JSON header.
#pragma once

#include "platform/data/Codec.h"
#include "platform/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class LoadContext {
 public:
  std::string file;
  std::string objectId;
  std::string field;
  bool allowObjectRefs = true;

  struct PendingRef {
    void* target;
    const Codec* codec;
    std::string id;
    std::string component;
    std::string objectId;
    std::string field;
  };
  std::vector<PendingRef> refs;

  [[noreturn]] void Fail(const std::string& reason) const {
    throw LoadError(file, objectId, field, reason);
  }
};

class SaveContext {
 public:
  // Objects inside the copy and the ids they are written with.
  std::unordered_map<const Object*, std::string> ids;
  // References to objects outside the copy are written as "#<n>" and kept here.
  std::vector<Object*> externals;
  std::string IdFor(Object* o) {
    auto it = ids.find(o);
    if (it != ids.end()) return it->second;
    externals.push_back(o);
    return "#" + std::to_string(externals.size() - 1);
  }
};

// Reads every field of a table from a JSON object; keys in `reserved` are skipped, any other
// unknown key is an error.
void ReadFields(const FieldTable& table, void* self, const nlohmann::json& object, LoadContext& ctx,
                std::initializer_list<const char*> reserved = {});
void WriteFields(const FieldTable& table, const void* self, nlohmann::json& object,
                 SaveContext& ctx);

class AssetDatabase;

// Reads a whole JSON file under the assets root; throws LoadError naming the file.
nlohmann::json ReadJsonFile(const std::string& assetPath);
nlohmann::json ReadJson(const AssetDatabase& assets, const std::string& assetPath);

}  // namespace engine
