// Field tables: every component, data asset and record type lists its editor fields once
// (name -> member), and the loader, the saver and template copies all go through that table.
//
// A type lists them in a static Describe, one field per statement, in the order the editor shows
// them. ENGINE_FIELD names a field whose data name is its member's name; the explicit
// ("name", &Class::member) form is for the few whose data name differs. Operations that level
// data calls by name are bound the same way, with ENGINE_METHOD or f.Method("name", &C::Op).
// A derived type first calls its base's Describe (Graphic::Describe(f)) to list the base's fields.
//
//   struct Wave {
//     int count = 1;
//     float delay = 0;
//     template <class F>
//     static void Describe(F& f) {
//       f(ENGINE_FIELD(Wave, count));
//       f(ENGINE_FIELD(Wave, delay));
//     }
//   };
//
//   class Spawner : public engine::Behaviour {
//    public:
//     std::vector<Wave> waves;
//     template <class F>
//     static void Describe(F& f) {
//       f(ENGINE_FIELD(Spawner, waves));
//       f("target", &Spawner::target_);  // the data name differs from the member's name
//       f.Method(ENGINE_METHOD(Spawner, Restart));
//     }
//     void Restart();
//
//    private:
//     engine::Ref<engine::Transform> target_;
//   };
//
// A header that declares a Describe includes platform/data/FieldMacros.h for the two macros
// (it stays light: no includes of its own).
#pragma once

#include "platform/data/Codec.h"
#include "platform/data/FieldMacros.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct FieldInfo {
  std::string name;
  const Codec* codec;
  std::function<void*(void*)> access;  // object (of the table's type) -> field
};

// The value a data-bound event hands to an operation: none, or a bool, int, float or string.
using EventArgument = std::variant<std::monostate, bool, int32_t, float, std::string>;

// An operation of a component that level data may call by name (button clicks, path ends).
struct MethodInfo {
  std::string name;
  std::function<void(void*, const EventArgument&)> call;  // object (of the table's type), argument
};

class FieldTable {
 public:
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const MethodInfo* FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
      if (m.name == name) return &m;
    return nullptr;
  }
  void AddMethod(MethodInfo info) { methods_.push_back(std::move(info)); }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* Find(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  void Add(FieldInfo info) { fields_.push_back(std::move(info)); }

 private:
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

}  // namespace engine
