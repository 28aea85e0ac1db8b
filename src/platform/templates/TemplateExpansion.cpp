/*
 * Flattens a document by swapping each template instance for renamed copies of the template's
 * objects. Expand walks the object list and hands instances to Place, which asks Template for the
 * template's flat form; Template calls Expand in turn, so nested templates are resolved from the
 * inside out. Finished templates are shared through cache_, while expanding_ holds the keys in
 * progress and exposes a cycle. Place must map all ids before it copies objects, and must apply
 * overrides before the instance's own fields, which therefore win on the root.
 */
#include "platform/templates/TemplateExpansion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine::templates {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kInstanceKeys[] = {"id",    "template", "parent",    "name",     "tag",
                                         "layer", "active",   "transform", "overrides"};
constexpr const char* kObjectOverrideKeys[] = {"name",   "tag",       "layer",
                                               "active", "transform", "components"};
constexpr const char* kTransformKeys[] = {"position", "euler", "rotation", "scale"};
// Deeper values are refused rather than walked: the walk recurses.
constexpr int kMaxDepth = 128;

// `N` is deduced from the list, so a key added to one of the arrays above is accepted with no
// count to update.
template <size_t N>
bool OneOf(const std::string& key, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

bool IsRoot(const json& object) {
  // A null parent counts as no parent, so later code may rely on a non-root object having a parent
  // value, though not on its being a string.
  auto parent = object.find("parent");
  return parent == object.end() || parent->is_null();
}

// The errors of one instance name the document, the instance and the key at fault.
struct Where {
  // Both members are references: the strings must outlive this object, as the locals and
  // parameters of Place do.
  const std::string& file;
  const std::string& id;
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
    throw LoadError(file, id, field, reason);
  }
};

// Points every object reference ({"ref": "<id>", ...}) inside `value` at its target's new id.
// Returns the first reference that is not an object of the template (left as it is), or null.
const json* RemapReferences(json& value, const std::unordered_map<std::string, std::string>& ids,
                            int depth = 0) {
  // The outermost value has depth 0, so depth 128 is still walked and a value at 129 is handed
  // back as the stray. Place picks its message by whether the returned value holds a string "ref".
  if (depth > kMaxDepth) return &value;
  if (value.is_object()) {
    // An object with a string "ref" is a leaf of the walk: its other members are not searched. A
    // "ref" of another type is treated as an ordinary member.
    if (auto ref = value.find("ref"); ref != value.end() && ref->is_string()) {
      auto target = ids.find(ref->get_ref<const std::string&>());
      // References met earlier are already rewritten at this point. That does no harm because
      // Place throws on a stray and the half-changed copy is dropped.
      if (target == ids.end()) return &value;
      *ref = target->second;
      return nullptr;
    }
    for (auto& member : value.items())
      if (const json* stray = RemapReferences(member.value(), ids, depth + 1)) return stray;
  } else if (value.is_array()) {
    for (json& element : value)
      if (const json* stray = RemapReferences(element, ids, depth + 1)) return stray;
  }
  return nullptr;
}

// The field path ("components[0].partner") from `value` down to `target`, or false.
bool PathTo(const json& value, const json* target, std::string& path, int depth = 0) {
  // Identity is tested by address, so `target` must point into this very tree, not into a copy.
  // The test precedes the depth limit, so a value refused at depth 129 can still be found.
  if (&value == target) return true;
  if (depth > kMaxDepth) return false;
  // The path is extended in place and cut back to this length after a failed branch, so on false
  // the caller's string is unchanged.
  const size_t length = path.size();
  if (value.is_object()) {
    for (auto& member : value.items()) {
      path += "." + member.key();
      if (PathTo(member.value(), target, path, depth + 1)) return true;
      path.resize(length);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      path += "[" + std::to_string(i) + "]";
      if (PathTo(value[i], target, path, depth + 1)) return true;
      path.resize(length);
    }
  }
  return false;
}

// Replaces the transform fields that `given` names; an euler angle and a rotation replace each
// other.
void ApplyTransform(json& object, const json& given, const std::string& field, const Where& at) {
  if (!given.is_object()) at.Fail(field, "expected a JSON object");
  // Indexing creates a missing transform as null, which the next line turns into an empty object.
  json& transform = object["transform"];
  if (!transform.is_object()) transform = json::object();
  for (auto it = given.begin(); it != given.end(); ++it) {
    if (!OneOf(it.key(), kTransformKeys))
      at.Fail(field + "." + it.key(), "unknown transform key (position, euler, rotation, scale)");
    // Without these erasures an euler override would sit beside the template's rotation. If
    // `given` holds both, rotation stays: the JSON object iterates in key order, so euler is set
    // first and then erased.
    if (it.key() == "euler") transform.erase("rotation");
    if (it.key() == "rotation") transform.erase("euler");
    // Each field is replaced whole, and fields not given keep the template's value: an override
    // with only a position leaves the scale alone.
    transform[it.key()] = it.value();
  }
}

// Applies one override entry (keyed by the template object's id) to that object's copy.
void ApplyOverride(json& object, const std::string& key, const json& override,
                   const std::string& templatePath, const Where& at) {
  const std::string field = "overrides." + key;
  if (!override.is_object()) at.Fail(field, "expected a JSON object");
  for (auto it = override.begin(); it != override.end(); ++it) {
    const std::string sub = field + "." + it.key();
    if (!OneOf(it.key(), kObjectOverrideKeys))
      at.Fail(sub, "unknown override key (name, tag, layer, active, transform, components)");
    if (it.key() == "transform") {
      ApplyTransform(object, it.value(), sub, at);
      continue;
    }
    if (it.key() != "components") {
      // Name, tag, layer and active are set even when the template object does not write them,
      // unlike most component fields below.
      object[it.key()] = it.value();
      continue;
    }
    if (!it.value().is_object()) at.Fail(sub, "expected {\"<Type>\": {fields}}");
    for (auto type = it.value().begin(); type != it.value().end(); ++type) {
      const std::string typeField = sub + "." + type.key();
      // The first component of the type is the one changed; a second one of the same type on the
      // object cannot be reached by an override.
      json* component = nullptr;
      if (auto list = object.find("components"); list != object.end() && list->is_array())
        for (json& c : *list)
          if (c.is_object() && c.value("type", "") == type.key()) {
            component = &c;
            break;
          }
      if (!component)
        at.Fail(typeField, "template '" + templatePath + "' has no " + type.key() + " on object '" +
                               key + "'");
      if (!type.value().is_object()) at.Fail(typeField, "expected {\"<field>\": value}");
      for (auto f = type.value().begin(); f != type.value().end(); ++f) {
        // The component was matched by its type, so the check for written fields would let "type"
        // through; it is refused beforehand. "enabled" is the one field that may be added without
        // the template writing it.
        if (f.key() == "type") at.Fail(typeField + ".type", "a component's type cannot change");
        // An override replaces what the template writes: the kit names its override points by
        // writing them, and a misspelt field cannot pass for a new one.
        if (f.key() != "enabled" && !component->contains(f.key()))
          at.Fail(typeField + "." + f.key(),
                  "template '" + templatePath + "' writes no '" + f.key() + "' in the " +
                      type.key() + " of object '" + key +
                      "' (an override replaces a field the template writes)");
        (*component)[f.key()] = f.value();
      }
    }
  }
}

// The templates of a cycle, from the one placed again: "a -> b -> a".
std::string Cycle(const std::vector<std::string>& expanding, const std::string& again) {
  std::string chain;
  // Starts at the repeated template, leaving out those that merely led to it: with x, a, b in
  // progress and a placed again, the result is "a -> b -> a".
  for (auto p = std::find(expanding.begin(), expanding.end(), again); p != expanding.end(); ++p)
    chain += *p + " -> ";
  return chain + again;
}

}  // namespace

DocumentReader FileReader(fs::path root) {
  return [root = std::move(root)](const std::string& assetPath) -> json {
    // The json return type exists only so that `return fail(...)` fits the reader's signature; the
    // call throws every time.
    auto fail = [&](const std::string& why) -> json { throw LoadError(assetPath, "", "", why); };
    const fs::path rel(assetPath);
    // Joining a path that has its own root onto `base` could discard `base`. The root name and
    // root directory are tested too, since on Windows a path can have either one without being
    // absolute.
    if (assetPath.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
      return fail("asset paths are relative to the assets root");
    // Compared segment by segment, so a file name that merely contains two dots passes, while
    // "kits/../a.prefab" is refused although it would stay inside.
    for (const auto& part : rel)
      if (part == "..") return fail("asset paths may not leave the assets root");
    std::error_code ec;
    // The root is resolved as well as the file; otherwise a root that is itself reached through a
    // link would not match the start of the resolved path.
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return fail("assets root '" + root.string() + "' is unreadable: " + ec.message());
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return fail("cannot resolve: " + ec.message());
    // Comparing whole components keeps "/data/assets2" from passing as part of "/data/assets",
    // which a comparison of string prefixes would allow.
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f)
      if (f == full.end() || *b != *f) return fail("asset path leads outside the assets root");
    std::ifstream in(full, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
      return json::parse(text.str());
    } catch (const json::exception& e) {
      return fail(std::string("not valid JSON: ") + e.what());
    }
  };
}

TemplateExpander::TemplateExpander(DocumentReader reader) : reader_(std::move(reader)) {}
TemplateExpander::~TemplateExpander() = default;

// Works on the text alone and does not touch the disk. A path with ".." is not normalized, because
// "kits/../a.prefab" would become "a.prefab" and the reader would no longer see the segment it
// refuses.
std::string TemplateExpander::CacheKey(const std::string& assetPath) {
  const fs::path path(assetPath);
  for (const auto& part : path)
    if (part == "..") return assetPath;  // left as written for the reader to refuse
  return path.lexically_normal().generic_string();
}

bool TemplateExpander::HasInstances(const json& document) {
  if (!document.is_object()) return false;
  auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) return false;
  // The presence of the key decides, whatever its value, which is the same test Expand uses to
  // choose between placing and copying.
  return std::any_of(objects->begin(), objects->end(),
                     [](const json& o) { return o.is_object() && o.contains("template"); });
}

std::shared_ptr<const json> TemplateExpander::Template(const std::string& assetPath) {
  // A cache key is its own key: the spelling is worked out only for a path not seen as written.
  if (auto it = cache_.find(assetPath); it != cache_.end()) return it->second;
  const std::string key = CacheKey(assetPath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A template still in progress is not in the cache yet, so without this check a cycle would
  // recurse without end.
  if (std::find(expanding_.begin(), expanding_.end(), key) != expanding_.end())
    throw LoadError(key, "", "",
                    "templates place one another in a cycle: " + Cycle(expanding_, key));
  expanding_.push_back(key);
  // Pops on a throw as well. A key left behind by a failed expansion would make the next request
  // for that template look like a cycle.
  struct Pop {
    std::vector<std::string>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{expanding_};
  json document = reader_(key);
  // A document without instances is moved in without a check of its shape; Place does that check
  // before using it. If reading or expanding throws, nothing is cached and the next request reads
  // again.
  auto flat = std::make_shared<const json>(HasInstances(document) ? Expand(document, key)
                                                                  : std::move(document));
  cache_[key] = flat;
  return flat;
}

// Expansion happens at once, so templates the document places must already be in the cache or
// available from the reader. Flat documents made earlier from the old entry hold copies and do not
// change.
void TemplateExpander::Put(const std::string& assetPath, const json& document) {
  const std::string key = CacheKey(assetPath);
  cache_[key] =
      std::make_shared<const json>(HasInstances(document) ? Expand(document, key) : document);
}

json TemplateExpander::Expand(const json& document, const std::string& file) {
  // The order of the tests matters: indexing a const JSON object by a missing key is undefined, so
  // `contains` has to come first.
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    throw LoadError(file, "", "", "expected {\"objects\": [...]}");
  // Everything but the objects as written; the objects are placed one by one below.
  json out = json::object();
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "objects") out[it.key()] = it.value();
  json objects = json::array();
  // Order is kept: an instance's objects stand together where the instance stood, between its
  // neighbours.
  for (const json& entry : document["objects"]) {
    if (entry.is_object() && entry.contains("template"))
      Place(entry, file, objects);
    else
      objects.push_back(entry);
  }
  out["objects"] = std::move(objects);
  return out;
}

// Expects the caller to have checked that "template" is present. Objects are appended to `out`
// before all checks are done, so after a throw `out` is incomplete and has to be discarded, as
// Expand does.
void TemplateExpander::Place(const json& instance, const std::string& file, json& out) {
  auto idIt = instance.find("id");
  // An id that is missing or not a string becomes empty, so one check below covers all these
  // cases.
  const std::string id =
      idIt != instance.end() && idIt->is_string() ? idIt->get<std::string>() : std::string();
  const Where at{file, id};
  if (id.empty()) at.Fail("id", "a template instance needs a non-empty string \"id\"");
  for (auto it = instance.begin(); it != instance.end(); ++it)
    if (!OneOf(it.key(), kInstanceKeys))
      at.Fail(it.key(), it.key() == "components"
                            ? "an instance changes its template's components through \"overrides\""
                            : "unknown instance key");

  const json& ref = instance["template"];
  std::string templatePath;
  if (ref.is_string())
    templatePath = ref.get<std::string>();
  else if (ref.is_object() && ref.contains("asset") && ref["asset"].is_string())
    templatePath = ref["asset"].get<std::string>();
  else
    at.Fail("template", "expected {\"asset\": \"<template path>\"}");

  // Held for the whole call, since `objects` below refers into this document.
  std::shared_ptr<const json> flat;
  try {
    // A failure inside the template becomes the reason of this instance's error, so nested
    // failures are told from the outermost instance inwards.
    flat = Template(templatePath);
  } catch (const std::exception& e) {
    at.Fail("template", e.what());
  }
  templatePath = CacheKey(templatePath);
  auto fromTemplate = [&](const std::string& reason) {
    at.Fail("template", "template '" + templatePath + "' " + reason);
  };
  if (!flat->is_object() || !flat->contains("objects") || !(*flat)["objects"].is_array())
    fromTemplate("is not {\"objects\": [...]}");
  const json& objects = (*flat)["objects"];

  // New ids: the first root takes the instance's, the others are prefixed with it.
  std::unordered_map<std::string, std::string> ids;
  std::string rootId;
  // All ids are mapped before anything is copied, because a parent or reference may name an object
  // later in the list. For instance "car-1", a root "car" becomes "car-1" and "path" becomes
  // "car-1/path".
  for (const json& o : objects) {
    if (!o.is_object() || !o.contains("id") || !o["id"].is_string() ||
        o["id"].get<std::string>().empty())
      fromTemplate("has an object without a non-empty string \"id\"");
    const std::string tid = o["id"].get<std::string>();
    // Further roots are prefixed like the other objects, but still receive the instance's parent
    // below.
    if (rootId.empty() && IsRoot(o)) rootId = tid;
    if (!ids.emplace(tid, tid == rootId ? id : id + "/" + tid).second)
      fromTemplate("has two objects with the id '" + tid + "'");
  }
  if (rootId.empty()) fromTemplate("has no root object");

  std::unordered_map<std::string, size_t> placed;  // template id -> index in `out`
  for (const json& o : objects) {
    const std::string tid = o["id"].get<std::string>();
    json copy = o;
    copy["id"] = ids[tid];
    if (IsRoot(o)) {
      copy.erase("parent");
      // The parent is copied as written because it names an object of the placing document, not of
      // the template.
      if (auto parent = instance.find("parent"); parent != instance.end() && !parent->is_null())
        copy["parent"] = *parent;
    } else {
      if (!o["parent"].is_string())
        fromTemplate("object '" + tid + "' has a parent that is not an id");
      auto parent = ids.find(o["parent"].get<std::string>());
      if (parent == ids.end())
        fromTemplate("object '" + tid + "' has its parent '" + o["parent"].get<std::string>() +
                     "' outside the template");
      copy["parent"] = parent->second;
    }
    // Nested instances are already flat here, so a reference to "car-2/path" is found in `ids`
    // like any other and becomes "row-1/car-2/path".
    if (auto components = copy.find("components"); components != copy.end())
      if (const json* stray = RemapReferences(*components, ids)) {
        std::string path = "components";
        PathTo(*components, stray, path);
        auto ref = stray->is_object() ? stray->find("ref") : stray->end();
        at.Fail("template", "template '" + templatePath + "': object '" + tid + "', field '" +
                                path + "' " +
                                (ref != stray->end() && ref->is_string()
                                     ? "refers to '" + ref->get<std::string>() +
                                           "', which is not an object of the template"
                                     : std::string("is nested too deeply")));
      }
    // An index is kept rather than a pointer, since appending to `out` may move its elements.
    placed[tid] = out.size();
    out.push_back(std::move(copy));
  }

  // Overrides are written in the placing document's terms: their references are left as they are.
  if (auto overrides = instance.find("overrides"); overrides != instance.end()) {
    if (!overrides->is_object()) at.Fail("overrides", "expected {\"<template object id>\": {...}}");
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
      // Keys are the template's ids, not the new ones: "path" rather than "car-1/path".
      auto target = placed.find(it.key());
      if (target == placed.end())
        at.Fail("overrides." + it.key(),
                "template '" + templatePath + "' has no object '" + it.key() + "'");
      ApplyOverride(out[target->second], it.key(), it.value(), templatePath, at);
    }
  }

  // The reference stays valid because nothing is appended from here on. Only the first root
  // receives these fields.
  json& root = out[placed[rootId]];
  for (const char* key : {"name", "tag", "layer", "active"})
    if (auto it = instance.find(key); it != instance.end()) root[key] = *it;
  if (auto it = instance.find("transform"); it != instance.end())
    ApplyTransform(root, *it, "transform", at);
}

}  // namespace engine::templates
