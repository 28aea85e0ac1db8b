// Reading and writing field values as JSON.
#include "platform/data/Codec.h"

#include "platform/data/FieldTable.h"
#include "platform/data/Fields.h"
#include "platform/data/LoadContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;
using K = Codec::Kind;

// The kind is used directly as the index, so the rows must stand in the order of the enum. Enum,
// Reference, Asset, List, Array and Record have no row and must not be passed.
const Codec& LeafCodec(Codec::Kind kind) {
  static const Codec table[] = {
      {K::Bool, "bool"},
      {K::Int32, "int"},
      {K::UInt32, "uint"},
      {K::Int64, "long"},
      {K::Float, "float"},
      {K::Double, "double"},
      {K::String, "string"},
      {K::Vector2, "Vector2"},
      {K::Vector3, "Vector3"},
      {K::Vector4, "Vector4"},
      {K::Quaternion, "Quaternion"},
      {K::Color, "Color"},
      {K::Vector2Int, "Vector2Int"},
      {K::Vector3Int, "Vector3Int"},
  };
  return table[static_cast<int>(kind)];
}

namespace {

// How deep a list or record may nest to be shown in full in an error message. The dump recurses,
// so a deeply nested value would exhaust the stack; such a value is shown by its kind alone.
constexpr int kShownDepth = 8;

// Counts nesting levels but stops at the limit: 5 gives 0, [] gives 1, [[5]] gives 2, and a list
// nested twenty deep gives 8 for a limit of 8. The limit shrinks with each call, which bounds the
// recursion itself.
int DepthUpTo(const json& v, int limit) {
  if (!v.is_structured() || limit == 0) return 0;
  int deepest = 0;
  for (const json& e : v) {
    deepest = std::max(deepest, DepthUpTo(e, limit - 1));
    // The limit is reached, so the remaining entries cannot change the answer.
    if (deepest + 1 >= limit) break;
  }
  return deepest + 1;
}

// Names the JSON type and shows the value for an error message, cut to 37 characters plus three
// dots when it is longer than 40.
std::string Describe(const json& v) {
  std::string s = DepthUpTo(v, kShownDepth) < kShownDepth ? v.dump()
                  : v.is_array()                          ? "[...]"
                                                          : "{...}";
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return std::string(v.type_name()) + " " + s;
}

// Accepts integers as well as floats. The code after a Fail call, here and below, relies on Fail
// not returning.
double Number(const json& v, LoadContext& ctx, const char* what) {
  if (!v.is_number()) ctx.Fail(std::string("expected ") + what + ", got " + Describe(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) ctx.Fail(std::string("expected a finite ") + what);
  return d;
}

// Accepts each way the JSON library stores a number, as long as the value is whole: 3 and 3.0 both
// pass, 2.5 does not.
int64_t Integer(const json& v, LoadContext& ctx, int64_t lo, int64_t hi, const char* what) {
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64 maximum would turn negative if read as signed. Only the upper bound is checked, since no
  // caller passes a lower bound above 0.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) ctx.Fail(std::string(what) + " out of range: " + v.dump());
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) ctx.Fail(std::string(what) + " out of range: " + v.dump());
    return i;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::floor(d) != d) ctx.Fail(std::string("expected ") + what + ", got " + Describe(v));
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
      ctx.Fail(std::string(what) + " out of range: " + v.dump());
    return static_cast<int64_t>(d);
  }
  ctx.Fail(std::string("expected ") + what + ", got " + Describe(v));
}

// A component of a float vector, quaternion or colour.
double FloatNumber(const json& v, LoadContext& ctx) {
  // The result stays a double, but it is checked against the float range because callers narrow it
  // later: 1e39 is refused here.
  const double d = Number(v, ctx, "a number");
  if (std::fabs(d) > std::numeric_limits<float>::max())
    ctx.Fail("number out of range: " + v.dump());
  return d;
}

// Reads N numbers from a list, or from an object by the given keys. Entries past the minimum may
// be left out and stay 0, so a caller that wants another default must fill it in. Other keys in an
// object are ignored.
template <size_t N>
std::array<double, N> Numbers(const json& v, LoadContext& ctx, const char* what,
                              const char* const (&keys)[N], size_t minimum = N) {
  std::array<double, N> out{};
  if (v.is_array()) {
    if (v.size() < minimum || v.size() > N)
      ctx.Fail(std::string("expected ") + what + " (" + std::to_string(N) + " numbers), got " +
               Describe(v));
    for (size_t i = 0; i < v.size(); ++i) out[i] = FloatNumber(v[i], ctx);
    return out;
  }
  if (v.is_object()) {
    for (size_t i = 0; i < N; ++i) {
      auto it = v.find(keys[i]);
      if (it == v.end()) {
        if (i < minimum) ctx.Fail(std::string(what) + " lacks '" + keys[i] + "'");
        continue;
      }
      out[i] = FloatNumber(*it, ctx);
    }
    return out;
  }
  ctx.Fail(std::string("expected ") + what + ", got " + Describe(v));
}

constexpr const char* kXY[] = {"x", "y"};
constexpr const char* kXYZ[] = {"x", "y", "z"};
constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
constexpr const char* kRGBA[] = {"r", "g", "b", "a"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#RRGGBB", "#RRGGBBAA", a list of three or four numbers, or an object with r, g, b and
// optionally a. Alpha is 1 when left out. Numbers are not clamped to 0..1.
Color ReadColor(const json& v, LoadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {0, 0, 0, 1};
      // Steps over the hash, then takes two digits per channel: "#FF8000" gives 255, 128 and 0, so
      // 1, about 0.502 and 0, and alpha keeps its 1.
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ctx.Fail("bad colour '" + s + "'");
        c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
      }
      return {c[0], c[1], c[2], c[3]};
    }
    ctx.Fail("bad colour '" + s + "' (use [r, g, b, a] or \"#RRGGBB\")");
  }
  auto n = Numbers<4>(v, ctx, "a colour", kRGBA, 3);
  // Numbers leaves a missing fourth entry at 0, which would make the colour fully transparent. An
  // alpha written as 0 is kept.
  if (v.is_array() && v.size() == 3) n[3] = 1;
  if (v.is_object() && !v.contains("a")) n[3] = 1;
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
          static_cast<float>(n[3])};
}

// Accepts a name from the enum's table or an integer. With a table the integer must be one of its
// values; without one, any 32-bit integer passes but no name can.
void ReadEnum(const Codec& c, void* target, const json& v, LoadContext& ctx) {
  if (v.is_string()) {
    const std::string name = v.get<std::string>();
    if (c.enumTable)
      for (const auto& [n, value] : c.enumTable->entries)
        if (n == name) {
          c.setEnum(target, value);
          return;
        }
    // Gathers the known names so the message can list what would have been accepted.
    std::string known;
    if (c.enumTable)
      for (const auto& e : c.enumTable->entries) known += (known.empty() ? "" : ", ") + e.first;
    ctx.Fail("unknown " + std::string(c.typeName[0] ? c.typeName : "enum") + " value '" + name +
             "'" + (known.empty() ? "" : " (one of: " + known + ")"));
  }
  const int64_t i = Integer(v, ctx, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max(), "an enum value");
  if (c.enumTable) {
    bool found = false;
    for (const auto& e : c.enumTable->entries) found = found || e.second == i;
    if (!found) ctx.Fail("value " + std::to_string(i) + " is not a " + c.typeName);
  }
  c.setEnum(target, i);
}

}  // namespace

// Converts one JSON value into the memory at target, which must really hold the type the codec's
// kind stands for, as the casts are unchecked. Lists and records recurse through here, and
// ctx.field follows along so that an error names the exact place.
void ReadValue(const Codec& c, void* target, const json& v, LoadContext& ctx) {
  switch (c.kind) {
    case K::Bool:
      if (!v.is_boolean()) ctx.Fail("expected true or false, got " + Describe(v));
      *static_cast<bool*>(target) = v.get<bool>();
      return;
    case K::Int32:
      *static_cast<int32_t*>(target) =
          static_cast<int32_t>(Integer(v, ctx, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max(), "an integer"));
      return;
    // The lower bound of 0 refuses -1, which the cast would otherwise wrap to 4294967295.
    case K::UInt32:
      *static_cast<uint32_t*>(target) = static_cast<uint32_t>(
          Integer(v, ctx, 0, std::numeric_limits<uint32_t>::max(), "a non-negative integer"));
      return;
    case K::Int64:
      *static_cast<int64_t*>(target) = Integer(v, ctx, std::numeric_limits<int64_t>::min(),
                                               std::numeric_limits<int64_t>::max(), "an integer");
      return;
    case K::Float: {
      const double d = Number(v, ctx, "a number");
      if (std::fabs(d) > std::numeric_limits<float>::max())
        ctx.Fail("number out of range: " + v.dump());
      *static_cast<float*>(target) = static_cast<float>(d);
      return;
    }
    case K::Double:
      *static_cast<double*>(target) = Number(v, ctx, "a number");
      return;
    case K::String:
      if (!v.is_string()) ctx.Fail("expected a string, got " + Describe(v));
      *static_cast<std::string*>(target) = v.get<std::string>();
      return;
    case K::Vector2: {
      auto n = Numbers<2>(v, ctx, "a Vector2", kXY);
      *static_cast<Vector2*>(target) = Vector2(n[0], n[1]);
      return;
    }
    case K::Vector3: {
      auto n = Numbers<3>(v, ctx, "a Vector3", kXYZ);
      *static_cast<Vector3*>(target) = Vector3(n[0], n[1], n[2]);
      return;
    }
    case K::Vector4: {
      auto n = Numbers<4>(v, ctx, "a Vector4", kXYZW);
      *static_cast<Vector4*>(target) = Vector4(n[0], n[1], n[2], n[3]);
      return;
    }
    // Data order is x, y, z, w, while the constructor takes w first, hence n[3] in front. [0, 0,
    // 0, 2] has length 2 and is stored as w = 1.
    case K::Quaternion: {
      auto n = Numbers<4>(v, ctx, "a quaternion [x, y, z, w]", kXYZW);
      // Normalised in double: the squares of large float components overflow a float.
      const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3]);
      // Dividing by a length of zero would fill the rotation with NaN.
      if (length < 1e-6) ctx.Fail("a quaternion of length 0");
      *static_cast<Quaternion*>(target) =
          Quaternion(static_cast<float>(n[3] / length), static_cast<float>(n[0] / length),
                     static_cast<float>(n[1] / length), static_cast<float>(n[2] / length));
      return;
    }
    case K::Color:
      *static_cast<Color*>(target) = ReadColor(v, ctx);
      return;
    // Only the list form is accepted here, unlike the float vectors, which also take an object
    // with keys.
    case K::Vector2Int:
    case K::Vector3Int: {
      const size_t n = c.kind == K::Vector2Int ? 2 : 3;
      if (!v.is_array() || v.size() != n)
        ctx.Fail("expected " + std::to_string(n) + " integers, got " + Describe(v));
      int out[3] = {0, 0, 0};
      for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int>(Integer(v[i], ctx, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max(), "an integer"));
      if (n == 2)
        *static_cast<Vector2Int*>(target) = Vector2Int(out[0], out[1]);
      else
        *static_cast<Vector3Int*>(target) = Vector3Int(out[0], out[1], out[2]);
      return;
    }
    case K::Enum:
      ReadEnum(c, target, v, ctx);
      return;
    // A reference is not set here: the target's address, the id and the field path go into
    // ctx.refs for later. The memory holding the field must therefore stay where it is until those
    // entries have been used.
    case K::Reference: {
      if (v.is_null()) {
        c.setRef(target, nullptr);
        return;
      }
      if (!ctx.allowObjectRefs) ctx.Fail("data assets cannot refer to scene objects");
      if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        ctx.Fail("expected {\"ref\": \"<object id>\"}, got " + Describe(v));
      std::string component;
      // Optional: names the component meant on the object. Left empty when the key is absent.
      if (auto it = v.find("component"); it != v.end()) {
        if (!it->is_string()) ctx.Fail("'component' must be a type name");
        component = it->get<std::string>();
      }
      ctx.refs.push_back(
          {target, &c, v["ref"].get<std::string>(), component, ctx.objectId, ctx.field});
      return;
    }
    // Takes null, a plain path string or {"asset": path}. Null clears the field.
    case K::Asset: {
      if (v.is_null()) {
        c.setAsset(target, {});
        return;
      }
      std::string path;
      if (v.is_string())
        path = v.get<std::string>();
      else if (v.is_object() && v.contains("asset") && v["asset"].is_string())
        path = v["asset"].get<std::string>();
      else
        ctx.Fail("expected {\"asset\": \"<path>\"}, got " + Describe(v));
      // Load errors are raised again through ctx, so the message names the referring field as well
      // as the asset. A false result means the asset loaded but has the wrong type.
      bool ok = false;
      try {
        ok = c.setAsset(target, path);
      } catch (const LoadError& e) {
        ctx.Fail("asset '" + path + "' failed to load: " + e.what());
      }
      if (!ok) ctx.Fail("asset '" + path + "' is not of the field's type");
      return;
    }
    case K::List:
    case K::Array: {
      if (!v.is_array()) ctx.Fail("expected a list, got " + Describe(v));
      // A fixed array may be given fewer entries than it holds; the ones after them keep their
      // present values.
      if (c.kind == K::Array && v.size() > c.fixedSize)
        ctx.Fail("at most " + std::to_string(c.fixedSize) + " entries, got " +
                 std::to_string(v.size()));
      // A list from data replaces the default one, each entry starting from its type's defaults.
      if (c.kind == K::List) {
        // Shrinking to 0 first drops the old entries; a direct resize would keep them, and fields
        // missing from the data would show their old values. The full size is set before any entry
        // is read, so addresses recorded for references are not moved by growth.
        c.resize(target, 0);
        c.resize(target, v.size());
      }
      const std::string base = ctx.field;
      for (size_t i = 0; i < v.size(); ++i) {
        // Builds paths such as "items[2]". The base is put back only on success; after a failure
        // the path still points at the culprit.
        ctx.field = base + "[" + std::to_string(i) + "]";
        ReadValue(*c.element, c.at(target, i), v[i], ctx);
      }
      ctx.field = base;
      return;
    }
    case K::Record: {
      if (!v.is_object()) ctx.Fail("expected a record (JSON object), got " + Describe(v));
      ReadFields(*c.record(), target, v, ctx);
      // Runs once all fields are in, so it can compare them with each other. An empty reason means
      // the record is valid.
      if (c.validate) {
        const std::string reason = c.validate(target);
        if (!reason.empty()) ctx.Fail(reason);
      }
      return;
    }
  }
}

// Walks the keys in the data, not the table, so a field the data leaves out keeps the value it
// had. A key that is neither in the table nor reserved is an error, which catches misspelt names.
// Reserved keys, such as "type" for data assets, belong to the caller.
void ReadFields(const FieldTable& table, void* self, const json& object, LoadContext& ctx,
                std::initializer_list<const char*> reserved) {
  const std::string base = ctx.field;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool skip = false;
    for (const char* r : reserved) skip = skip || it.key() == r;
    if (skip) continue;
    const FieldInfo* f = table.Find(it.key());
    // The field's path, written into the context's own string (its room is reused field after
    // field).
    ctx.field.assign(base);
    if (!base.empty()) ctx.field += '.';
    ctx.field += it.key();
    // Checked only now, after the path is built, so that the message names the unknown key.
    if (!f) ctx.Fail("unknown field");
    ReadValue(*f->codec, f->access(self), it.value(), ctx);
  }
  ctx.field = base;
}

namespace {
json Vec(std::initializer_list<float> v) {
  json a = json::array();
  for (float f : v) a.push_back(f);
  return a;
}
}  // namespace

// The counterpart of ReadValue, writing forms that it accepts. The const is cast away only because
// the list accessor is called with a mutable pointer; nothing is changed through it.
void WriteValue(const Codec& c, const void* source, json& out, SaveContext& ctx) {
  void* s = const_cast<void*>(source);
  switch (c.kind) {
    case K::Bool:
      out = *static_cast<const bool*>(source);
      return;
    case K::Int32:
      out = *static_cast<const int32_t*>(source);
      return;
    case K::UInt32:
      out = *static_cast<const uint32_t*>(source);
      return;
    case K::Int64:
      out = *static_cast<const int64_t*>(source);
      return;
    // The JSON library widens this to double, so 0.1f appears as 0.10000000149011612, which
    // narrows back to the same float.
    case K::Float:
      out = *static_cast<const float*>(source);
      return;
    case K::Double:
      out = *static_cast<const double*>(source);
      return;
    case K::String:
      out = *static_cast<const std::string*>(source);
      return;
    case K::Vector2: {
      auto& v = *static_cast<const Vector2*>(source);
      out = Vec({v.x, v.y});
      return;
    }
    case K::Vector3: {
      auto& v = *static_cast<const Vector3*>(source);
      out = Vec({v.x, v.y, v.z});
      return;
    }
    case K::Vector4: {
      auto& v = *static_cast<const Vector4*>(source);
      out = Vec({v.x, v.y, v.z, v.w});
      return;
    }
    // Same x, y, z, w order as ReadValue expects.
    case K::Quaternion: {
      auto& q = *static_cast<const Quaternion*>(source);
      out = Vec({q.x, q.y, q.z, q.w});
      return;
    }
    // Four numbers with alpha, even if the colour was read from a hex string.
    case K::Color: {
      auto& col = *static_cast<const Color*>(source);
      out = Vec({col.r, col.g, col.b, col.a});
      return;
    }
    case K::Vector2Int: {
      auto& v = *static_cast<const Vector2Int*>(source);
      out = json::array({v.x, v.y});
      return;
    }
    case K::Vector3Int: {
      auto& v = *static_cast<const Vector3Int*>(source);
      out = json::array({v.x, v.y, v.z});
      return;
    }
    // Written by name, so the data does not depend on the numbering. If two names share a value,
    // the first in the table is used; a value without a name is written as a number.
    case K::Enum: {
      const int64_t value = c.getEnum(source);
      if (c.enumTable)
        for (const auto& [n, e] : c.enumTable->entries)
          if (e == value) {
            out = n;
            return;
          }
      out = value;
      return;
    }
    // A component is written as the id of its game object plus its type name.
    case K::Reference: {
      Object* o = c.getRef(source);
      if (!o) {
        out = nullptr;
        return;
      }
      GameObject* go = dynamic_cast<GameObject*>(o);
      Component* comp = go ? nullptr : dynamic_cast<Component*>(o);
      if (comp) go = &comp->gameObject();
      out = json::object();
      out["ref"] = ctx.IdFor(go);
      // The transform is left out, so a reference to it is written just like one to its game
      // object.
      if (comp && comp != &go->transform()) out["component"] = comp->TypeName();
      return;
    }
    // An asset without a path has nothing to be found by and is written as null.
    case K::Asset: {
      const std::string path = c.getAssetPath(source);
      out = path.empty() ? json(nullptr) : json{{"asset", path}};
      return;
    }
    case K::List:
    case K::Array: {
      // Starting from an array makes an empty list come out as [], not as null, which ReadValue
      // would refuse for a list.
      out = json::array();
      const size_t n = c.size(source);
      for (size_t i = 0; i < n; ++i) {
        json e;
        WriteValue(*c.element, c.at(s, i), e, ctx);
        out.push_back(std::move(e));
      }
      return;
    }
    case K::Record: {
      // Likewise, a record without fields becomes {} and not null.
      out = json::object();
      WriteFields(*c.record(), source, out, ctx);
      return;
    }
  }
}

// Writes each field in the table, including those still at their defaults. Keys already in the
// object stay unless a field has the same name, so a caller can put its own in first.
void WriteFields(const FieldTable& table, const void* self, json& object, SaveContext& ctx) {
  for (const FieldInfo& f : table.fields()) {
    json v;
    WriteValue(*f.codec, f.access(const_cast<void*>(self)), v, ctx);
    object[f.name] = std::move(v);
  }
}

}  // namespace engine
