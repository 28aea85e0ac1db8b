/*
 * Turns a JSON list of objects into live, linked and activated GameObjects, and writes a live
 * subtree back in the same form. Build first creates the objects unlinked, then resolves
 * references by id, then checks the hierarchy, and after that links and activates. Until linking,
 * a local vector owns the objects, so a LoadError thrown on the way destroys them. The context's
 * objectId and field are set ahead of the checks because Fail puts them in the message. Documents
 * from Save need the externals list it filled when they are built again.
 */
#include "platform/data/ObjectFactory.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/templates/TemplateExpansion.h"

#include <string_view>
#include <unordered_map>

namespace engine {
using nlohmann::json;

namespace {
// Build refuses an object that has a key outside this list, so a new key must be added here as
// well as read below.
constexpr std::string_view kObjectKeys[] = {"id",  "name",   "parent",    "layer",
                                            "tag", "active", "transform", "components"};
}

std::vector<GameObject*> ObjectFactory::Build(const json& doc, const std::string& file,
                                              const BuildOptions& options) {
  // Documents loaded as assets are flat already; one made in code may still place templates.
  if (!options.flat && templates::TemplateExpander::HasInstances(doc)) {
    // The expanded document goes through Build again with the same options, so its objects are
    // placed, named and posed as the caller asked.
    return Build(Engine::Current().assets().templates().Expand(doc, file), file, options);
  }
  LoadContext ctx;
  ctx.file = file;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    ctx.Fail("expected {\"objects\": [...]}");
  const json& entries = doc["objects"];
  // A given parent decides the scene; options.scene counts only without one.
  Scene* scene = options.parent ? options.parent->gameObject().scene() : options.scene;
  if (!scene) ctx.Fail("no scene to place the objects in");

  // An object waiting to be linked. An empty parentId marks a root.
  struct Built {
    std::unique_ptr<GameObject> object;
    std::string parentId;
  };
  std::vector<Built> built;
  // Maps an id to its index in `built`. The later passes use it to find objects wherever they
  // stand in the file, so a child may come before its parent.
  std::unordered_map<std::string, size_t> byId;
  built.reserve(entries.size());

  // Pass 1: objects, their own values and their components' fields.
  for (size_t i = 0; i < entries.size(); ++i) {
    const json& e = entries[i];
    // Until the id has been read, errors name the object by its position, such as "#3" for the
    // fourth entry.
    ctx.objectId = "#" + std::to_string(i);
    ctx.field.clear();
    if (!e.is_object()) ctx.Fail("each object is a JSON object");
    for (auto it = e.begin(); it != e.end(); ++it) {
      bool known = false;
      const std::string_view key = it.key();
      for (std::string_view k : kObjectKeys) known = known || key == k;
      if (!known) {
        ctx.field = it.key();
        ctx.Fail("unknown object key");
      }
    }
    auto idIt = e.find("id");
    if (idIt == e.end() || !idIt->is_string() || idIt->get_ref<const std::string&>().empty())
      ctx.Fail("each object needs a non-empty string \"id\"");
    const std::string& id = idIt->get_ref<const std::string&>();
    ctx.objectId = id;
    // References and parents are looked up by id, so a second object with the same one would be
    // ambiguous.
    if (byId.count(id)) ctx.Fail("duplicate object id");

    // Reads an optional string. A missing key gives the fallback, while a key with another kind of
    // value, null included, is an error.
    auto str = [&](const char* key, const std::string& fallback) {
      auto it = e.find(key);
      if (it == e.end()) return fallback;
      ctx.field = key;
      if (!it->is_string()) ctx.Fail("expected a string");
      return it->get<std::string>();
    };
    auto go = std::unique_ptr<GameObject>(new GameObject(str("name", id), scene));
    // Stays set until the whole document is linked; it is cleared just before activation.
    go->constructing_ = true;
    go->sourceId_ = id;
    go->tag_ = str("tag", kUntagged);
    // Only objects without a parent are renamed, so "Crate" becomes "Crate(Clone)" while its
    // children keep their names.
    if (options.copyNames && (!e.contains("parent") || e["parent"].is_null()))
      go->name_ += "(Clone)";
    if (auto it = e.find("layer"); it != e.end()) {
      ctx.field = "layer";
      // Read into a local first, so the range is checked before the object takes the value.
      int layer = 0;
      ReadValue(LeafCodec(Codec::Kind::Int32), &layer, *it, ctx);
      if (layer < 0 || layer >= kLayerCount)
        ctx.Fail("layer " + std::to_string(layer) + " is outside 0..31");
      go->layer_ = layer;
    }
    if (auto it = e.find("active"); it != e.end()) {
      ctx.field = "active";
      ReadValue(LeafCodec(Codec::Kind::Bool), &go->activeSelf_, *it, ctx);
    }
    if (auto it = e.find("transform"); it != e.end()) {
      ctx.field = "transform";
      if (!it->is_object()) ctx.Fail("expected a JSON object");
      Transform& t = *go->transform_;
      // nlohmann::json iterates object keys in sorted order, so "euler" comes before "rotation";
      // if both are given, the quaternion overwrites the angles.
      for (auto f = it->begin(); f != it->end(); ++f) {
        ctx.field.assign("transform.").append(f.key());
        if (f.key() == "position")
          ReadValue(LeafCodec(Codec::Kind::Vector3), &t.localPosition_, *f, ctx);
        else if (f.key() == "scale")
          ReadValue(LeafCodec(Codec::Kind::Vector3), &t.localScale_, *f, ctx);
        else if (f.key() == "rotation")
          ReadValue(LeafCodec(Codec::Kind::Quaternion), &t.localRotation_, *f, ctx);
        else if (f.key() == "euler") {
          Vector3 euler;
          ReadValue(LeafCodec(Codec::Kind::Vector3), &euler, *f, ctx);
          t.localRotation_ = math::Euler(euler);
        } else {
          ctx.Fail("unknown transform key (position, euler, rotation, scale)");
        }
      }
    }
    std::string parentId;
    if (auto it = e.find("parent"); it != e.end() && !it->is_null()) {
      ctx.field = "parent";
      if (!it->is_string()) ctx.Fail("expected the parent's id");
      parentId = it->get<std::string>();
    }
    if (auto it = e.find("components"); it != e.end()) {
      if (!it->is_array()) {
        ctx.field = "components";
        ctx.Fail("expected a list");
      }
      for (size_t c = 0; c < it->size(); ++c) {
        const json& ce = (*it)[c];
        ctx.field = "components[" + std::to_string(c) + "]";
        if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string())
          ctx.Fail("each component needs a \"type\"");
        const std::string& typeName = ce["type"].get_ref<const std::string&>();
        const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
        if (!type) ctx.Fail("unknown component type '" + typeName + "'");
        // The object owns the component from here on and `comp` only points to it. Moving the
        // object's unique_ptr later does not move the component, so field addresses kept for pass
        // 2 stay valid.
        Component* comp = go->Attach(type->create(), type->hookMask);
        if (auto en = ce.find("enabled"); en != ce.end()) {
          ctx.field = "components[" + std::to_string(c) + "].enabled";
          bool enabled = true;
          ReadValue(LeafCodec(Codec::Kind::Bool), &enabled, *en, ctx);
          // "enabled" must be a valid bool on any component, but only a Behaviour has a flag to
          // store it in.
          if (auto* b = dynamic_cast<Behaviour*>(comp)) b->enabled_ = enabled;
        }
        ctx.field = typeName;
        // "type" and "enabled" were handled above, so they are passed as reserved; otherwise they
        // would be refused as unknown fields.
        ReadFields(type->fields, type->self(comp), ce, ctx, {"type", "enabled"});
      }
    }
    // The index is taken before push_back, so it is the one this object is about to get.
    byId.emplace(id, built.size());
    built.push_back({std::move(go), std::move(parentId)});
  }

  // Pass 2: references between objects.
  for (const auto& r : ctx.refs) {
    ctx.objectId = r.objectId;
    ctx.field = r.field;
    GameObject* target = nullptr;
    // With an externals list, "#2" means its entry 2 and not an id in the document. Without a
    // list, the same text is looked up as an ordinary id.
    if (!r.id.empty() && r.id[0] == '#' && options.externals) {
      const size_t n = std::stoul(r.id.substr(1));
      if (n < options.externals->size()) {
        Object* o = (*options.externals)[n];
        target = dynamic_cast<GameObject*>(o);
        // An external may be a component. Its object becomes the target, and findOnObject below
        // picks the component from it.
        if (!target)
          if (auto* c = dynamic_cast<Component*>(o)) target = &c->gameObject();
      }
      if (!target) {  // the original target is gone: the copy holds an unset reference
        r.codec->setRef(r.target, nullptr);
        continue;
      }
    } else {
      auto it = byId.find(r.id);
      if (it == byId.end()) ctx.Fail("refers to unknown object '" + r.id + "'");
      target = built[it->second].object.get();
    }
    // The lookup runs on the target object, so a reference to a component inside the copy ends at
    // the copy's own component.
    Object* found = r.codec->findOnObject(*target, r.component);
    if (!found)
      ctx.Fail("object '" + r.id + "' has no " +
               (r.component.empty() ? std::string("component of the field's type")
                                    : "'" + r.component + "'"));
    // A component found by its name can still be of a class the field cannot hold, so the type is
    // checked before the pointer is stored.
    if (!r.codec->accepts(found)) ctx.Fail("'" + r.component + "' does not fit the field's type");
    r.codec->setRef(r.target, found);
  }

  // Pass 3: the hierarchy (checked before anything is linked, so a failure leaves nothing).
  for (auto& b : built) {
    if (b.parentId.empty()) continue;
    ctx.objectId = b.object->sourceId_;
    ctx.field = "parent";
    auto it = byId.find(b.parentId);
    if (it == byId.end()) ctx.Fail("unknown parent '" + b.parentId + "'");
    // Walk up to refuse cycles.
    std::string at = b.parentId;
    // With A under B and B under A, the walk from A goes to B, then back to A, and fails. An
    // object hanging below such a loop never meets itself, so the step count ends that walk: with
    // 3 objects it fails at step 4.
    for (size_t steps = 0; !at.empty(); ++steps) {
      if (at == b.object->sourceId_ || steps > built.size()) ctx.Fail("parent chain forms a cycle");
      auto up = byId.find(at);
      if (up == byId.end()) ctx.Fail("unknown parent '" + at + "'");
      at = built[up->second].parentId;
    }
  }
  size_t rootCount = 0;
  for (auto& b : built) rootCount += b.parentId.empty() ? 1 : 0;
  if (options.singleRoot && rootCount != 1) {
    // The wrong number of roots concerns the whole document, so the message names no object or
    // field.
    ctx.objectId.clear();
    ctx.field.clear();
    ctx.Fail("a template needs exactly one root object, found " + std::to_string(rootCount));
  }

  // Link: children in file order under their parents, roots into the scene or under the parent.
  std::vector<GameObject*> all, roots;
  // Linking moves each unique_ptr out of `built`, so raw pointers are collected first. They keep
  // the order of `built`, which lets the indices in byId serve for `all` too.
  for (auto& b : built) all.push_back(b.object.get());
  for (auto& b : built) {
    GameObject* go = b.object.get();
    if (b.parentId.empty()) {
      roots.push_back(go);
      if (options.parent) {
        go->transform_->parent_ = options.parent;
        options.parent->gameObject().children_.push_back(std::move(b.object));
      } else {
        scene->roots_.push_back(std::move(b.object));
      }
    } else {
      GameObject* parent = all[byId[b.parentId]];
      go->transform_->parent_ = parent->transform_;
      parent->children_.push_back(std::move(b.object));
    }
  }
  for (GameObject* root : roots) {
    // The parent links were written directly to the fields, so the world pose is marked stale by
    // hand. The root pose is a world pose and is set after linking, when the parent it is relative
    // to is known.
    root->transform_->MarkWorldDirty();
    if (options.rootPosition) root->transform_->SetPosition(*options.rootPosition);
    if (options.rootRotation) root->transform_->SetRotation(*options.rootRotation);
  }

  // Activate: awake and enable in depth-first order, once everything is in place.
  for (GameObject* go : all) go->constructing_ = false;
  for (GameObject* root : roots) Lifecycle::RefreshActive(*root);
  return roots;
}

json ObjectFactory::Save(const GameObject& root, std::vector<Object*>& externals) {
  SaveContext ctx;
  std::vector<const GameObject*> order;
  int n = 0;
  // The whole subtree gets its ids ("o0", "o1", ...) before any field is written. An object
  // without an id would be taken for an external, even if it merely came later in the subtree.
  root.VisitHierarchy([&](GameObject& go) {
    std::string id = "o";  // appended, not "o" + ...: GCC 12 warns falsely about that form
    id += std::to_string(n++);
    ctx.ids[&go] = std::move(id);
    order.push_back(&go);
  });
  json objects = json::array();
  for (const GameObject* go : order) {
    json e;
    e["id"] = ctx.ids[go];
    e["name"] = go->name();
    // The root's own parent is left out, as it lies outside the document. This makes the root the
    // single parentless entry, which Instantiate's singleRoot check needs.
    if (go != &root) e["parent"] = ctx.ids[&go->transform().parent()->gameObject()];
    e["layer"] = go->layer();
    e["tag"] = go->tag();
    e["active"] = go->activeSelf();
    const Transform& t = go->transform();
    const Quaternion& q = t.localRotation();
    e["transform"] = {{"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
                      {"rotation", {q.x, q.y, q.z, q.w}},
                      {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
    json comps = json::array();
    for (const auto& c : go->components()) {
      // The transform is skipped because its values were written above and Build finds one already
      // on each new object.
      if (!c->IsAlive() || c.get() == &go->transform()) continue;
      // Looked up by the object's actual class, so an unregistered subclass is left out rather
      // than written as its registered base.
      const ComponentType* type = TypeRegistry::Get().FindComponent(std::type_index(typeid(*c)));
      if (!type) {
        log::Warn("copy of '" + go->name() + "' leaves out " + c->TypeName() +
                  ": the type is not registered");
        continue;
      }
      json ce = json::object();
      ce["type"] = type->name;
      if (auto* b = dynamic_cast<const Behaviour*>(c.get())) ce["enabled"] = b->enabled();
      // Passing ctx lets references be written as ids, and adds targets outside the subtree to
      // ctx.externals.
      WriteFields(type->fields, type->self(c.get()), ce, ctx);
      comps.push_back(std::move(ce));
    }
    e["components"] = std::move(comps);
    objects.push_back(std::move(e));
  }
  // Replaces what the caller's list held. The order must stay as it is, since "#<n>" in the
  // document is an index into it.
  externals = ctx.externals;
  return json{{"objects", std::move(objects)}};
}

}  // namespace engine
