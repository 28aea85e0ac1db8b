// Codec: how one field type is read from and written to level data, without JSON in headers.
// Leaf types are handled inside the engine; lists, enums, references and records describe
// themselves here through small type-erased operations.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;
class GameObject;
class FieldTable;
class LoadContext;
class SaveContext;

struct EnumTable {
  std::vector<std::pair<std::string, int64_t>> entries;  // name -> value
  const char* typeName = "";
};

struct Codec {
  enum class Kind {
    Bool,
    Int32,
    UInt32,
    Int64,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Vector2Int,
    Vector3Int,
    Enum,
    Reference,
    Asset,
    List,
    Array,
    Record
  };
  Kind kind;
  const char* typeName = "";

  // Enum
  const EnumTable* enumTable = nullptr;
  int64_t (*getEnum)(const void*) = nullptr;
  void (*setEnum)(void*, int64_t) = nullptr;

  // Reference: a Ref<T> to an object or a component.
  bool refersToGameObject = false;
  Object* (*findOnObject)(GameObject&, const std::string& componentType) = nullptr;
  bool (*accepts)(Object*) = nullptr;
  void (*setRef)(void*, Object*) = nullptr;
  Object* (*getRef)(const void*) = nullptr;

  // Asset: a shared handle to a loaded asset of some type.
  bool (*setAsset)(void*, const std::string& path) = nullptr;  // false: wrong asset type
  std::string (*getAssetPath)(const void*) = nullptr;

  // List (std::vector) and Array (std::array)
  const Codec* element = nullptr;
  size_t fixedSize = 0;
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;

  // Record: a plain struct with its own field table, and an optional check of the whole value
  // once its fields are read (an empty text: sound; otherwise the reason it is not).
  const FieldTable* (*record)() = nullptr;
  std::string (*validate)(const void*) = nullptr;
};

// Reads `value` into the field at `target`; throws LoadError through `ctx` on bad data.
void ReadValue(const Codec& codec, void* target, const nlohmann::json& value, LoadContext& ctx);
void WriteValue(const Codec& codec, const void* source, nlohmann::json& out, SaveContext& ctx);

}  // namespace engine
