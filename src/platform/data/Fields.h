// Fields<C>: the builder a type's Describe uses to list its fields, and CodecOf<M>, which picks
// the codec for each member type at compile time.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldTable.h"
#include "platform/data/LazyAssetRef.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

const Codec& LeafCodec(Codec::Kind kind);

// Declared ahead of its definition because Fields stores the codec of each member, while the
// definition in turn needs the Describe concepts built on Fields.
template <class M>
const Codec& CodecOf();

namespace detail {
// Converts an event value to an operation's parameter type (numbers convert; absent: default).
template <class V>
V ArgumentAs(const EventArgument& a) {
  // An exact match wins; otherwise bools, ints and floats convert among themselves, so float 2.7
  // reaches an int parameter as 2 and int 3 reaches a bool as true. Text and numbers do not
  // convert into each other: int 5 for a string parameter gives an empty string, and a string for
  // an int gives 0.
  if (const V* v = std::get_if<V>(&a)) return *v;
  if constexpr (std::is_arithmetic_v<V>) {
    if (auto* b = std::get_if<bool>(&a)) return static_cast<V>(*b);
    if (auto* i = std::get_if<int32_t>(&a)) return static_cast<V>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<V>(*f);
  }
  return V{};
}
}  // namespace detail

template <class C>
class Fields {
 public:
  explicit Fields(FieldTable& table) : table_(table) {}
  template <class M, class B>
  Fields& operator()(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, C> || std::is_same_v<B, C>, "member of another type");
    // A pointer to a member of base B converts implicitly to one of C, so the accessor needs only
    // the C pointer and the compiler applies any base offset.
    M C::*m = member;
    // The void* given to access must have been made from a C*, since static_cast cannot check it.
    // The table keeps the codec's address, so CodecOf has to return an object that outlives the
    // table.
    table_.Add({name, &CodecOf<M>(), [m](void* o) -> void* { return &(static_cast<C*>(o)->*m); }});
    return *this;
  }

  // Registers an operation that data-bound events can call by name. It may take nothing, or one
  // bool, int, float or string; a call without a value passes the type's default.
  template <class B, class... A>
  Fields& Method(const char* name, void (B::*method)(A...)) {
    static_assert(std::is_base_of_v<B, C> || std::is_same_v<B, C>, "operation of another type");
    static_assert(sizeof...(A) <= 1, "operations take at most one value");
    // The parameter type is decayed so that const std::string& looks up std::string in the
    // variant. A type that is not one of the variant's alternatives, such as double, fails to
    // compile in get_if.
    table_.AddMethod({name, [method](void* o, const EventArgument& arg) {
                        C* self = static_cast<C*>(o);
                        if constexpr (sizeof...(A) == 0) {
                          (void)arg;
                          (self->*method)();
                        } else {
                          using V = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                          (self->*method)(detail::ArgumentAs<V>(arg));
                        }
                      }});
    return *this;
  }

 private:
  FieldTable& table_;
};

namespace detail {

// These traits match the exact template, so a class merely derived from std::vector is not treated
// as a list.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsLazyAsset : std::false_type {};
template <class T>
struct IsLazyAsset<LazyAssetRef<T>> : std::true_type {};

// An inherited Describe satisfies this too: a derived record that adds fields but no Describe of
// its own would list just its base's fields.
template <class T>
concept HasMemberDescribe = requires(Fields<T>& f) {
  T::Describe(f);
};
// The pointer is a null tag that selects the overload by type; Describe must not read through it.
template <class T>
concept HasFreeDescribe = requires(Fields<T>& f, T* p) {
  Describe(f, p);
};
// A record that checks itself after loading: `std::string Validate() const`, empty when sound.
template <class T>
concept HasValidate = requires(const T& t) {
  { t.Validate() } -> std::convertible_to<std::string>;
};
// The null E* lets argument-dependent lookup find the function ENGINE_ENUM defines, which is why
// the macro belongs in the enum's own namespace.
template <class E>
concept HasEnumTable = requires(E* p) {
  EnumTableFor(p);
};

// The member form wins when a type has both.
template <class T>
void DescribeInto(FieldTable& table) {
  Fields<T> f(table);
  if constexpr (HasMemberDescribe<T>)
    T::Describe(f);
  else
    Describe(f, static_cast<T*>(nullptr));
}

template <class T>
const FieldTable* RecordTable() {
  // Built once, on the first call, and then shared, so pointers to its fields stay valid.
  static const FieldTable table = [] {
    FieldTable t;
    DescribeInto<T>(t);
    return t;
  }();
  return &table;
}

// Finds what a reference means on a given object. The object itself and its transform ignore
// componentType; an empty name takes whatever GetComponent finds for T.
template <class T>
Object* FindOnObject(GameObject& go, const std::string& componentType) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &go;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &go.transform();
  } else {
    if (componentType.empty()) return go.GetComponent<T>();
    // The name must equal TypeName exactly. A component with the right name that is not a T does
    // not end the search, and components no longer alive are passed over.
    for (const auto& c : go.components())
      if (c->IsAlive() && c->TypeName() == componentType)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

// names is the macro's argument list as one unsplit text, with values in the same order:
// CallArgument passes "None, Dynamic, Bool, Int, Float, String" with 0 to 5.
EnumTable MakeEnumTable(const char* typeName, const char* names, std::vector<int64_t> values);

template <class E>
EnumTable MakeEnumTableFor(const char* typeName, const char* names,
                           std::initializer_list<E> values) {
  std::vector<int64_t> v;
  // Widened to int64_t so that one non-template function serves enums of every underlying type.
  for (E e : values) v.push_back(static_cast<int64_t>(e));
  return MakeEnumTable(typeName, names, std::move(v));
}

}  // namespace detail

// Picks the branch by exact type, so an int16_t member matches no leaf and fails to compile. Each
// composite codec is a function-local static, built on first use, which gives one codec per type
// at a fixed address.
template <class M>
const Codec& CodecOf() {
  using K = Codec::Kind;
  if constexpr (std::is_same_v<M, bool>)
    return LeafCodec(K::Bool);
  else if constexpr (std::is_same_v<M, int32_t>)
    return LeafCodec(K::Int32);
  else if constexpr (std::is_same_v<M, uint32_t>)
    return LeafCodec(K::UInt32);
  else if constexpr (std::is_same_v<M, int64_t>)
    return LeafCodec(K::Int64);
  else if constexpr (std::is_same_v<M, float>)
    return LeafCodec(K::Float);
  else if constexpr (std::is_same_v<M, double>)
    return LeafCodec(K::Double);
  else if constexpr (std::is_same_v<M, std::string>)
    return LeafCodec(K::String);
  else if constexpr (std::is_same_v<M, Vector2>)
    return LeafCodec(K::Vector2);
  else if constexpr (std::is_same_v<M, Vector3>)
    return LeafCodec(K::Vector3);
  else if constexpr (std::is_same_v<M, Vector4>)
    return LeafCodec(K::Vector4);
  else if constexpr (std::is_same_v<M, Quaternion>)
    return LeafCodec(K::Quaternion);
  else if constexpr (std::is_same_v<M, Color>)
    return LeafCodec(K::Color);
  else if constexpr (std::is_same_v<M, Vector2Int>)
    return LeafCodec(K::Vector2Int);
  else if constexpr (std::is_same_v<M, Vector3Int>)
    return LeafCodec(K::Vector3Int);
  else if constexpr (std::is_enum_v<M>) {
    static const Codec codec = [] {
      Codec c{K::Enum};
      // An enum without ENGINE_ENUM still compiles; its enumTable stays null and its typeName
      // empty.
      if constexpr (detail::HasEnumTable<M>) {
        c.enumTable = &EnumTableFor(static_cast<M*>(nullptr));
        c.typeName = c.enumTable->typeName;
      }
      c.getEnum = [](const void* p) { return static_cast<int64_t>(*static_cast<const M*>(p)); };
      // Stores whatever number it is given, so checking that it names an enumerator is up to the
      // caller.
      c.setEnum = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
      return c;
    }();
    return codec;
  } else if constexpr (detail::IsRef<M>::value) {
    using T = std::remove_pointer_t<decltype(std::declval<M>().get())>;
    static const Codec codec = [] {
      Codec c{K::Reference};
      c.refersToGameObject = std::is_same_v<T, GameObject>;
      c.findOnObject = &detail::FindOnObject<T>;
      // False for null as well as for an object of another type, so clearing a reference cannot be
      // decided by this test.
      c.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
      c.setRef = [](void* r, Object* o) { static_cast<M*>(r)->Assign(o); };
      c.getRef = [](const void* r) { return static_cast<const M*>(r)->GetObject(); };
      return c;
    }();
    return codec;
  } else if constexpr (detail::IsLazyAsset<M>::value) {
    // Written like any asset reference; only the path is read, the asset loads when first used.
    static const Codec codec = [] {
      Codec c{K::Asset};
      // Succeeds for every path, because the asset's type is not known until it loads.
      c.setAsset = [](void* p, const std::string& path) {
        *static_cast<M*>(p) = M(path);
        return true;
      };
      c.getAssetPath = [](const void* p) { return static_cast<const M*>(p)->path(); };
      return c;
    }();
    return codec;
  } else if constexpr (detail::IsShared<M>::value) {
    using T = typename M::element_type;
    static_assert(std::is_base_of_v<Asset, T>, "shared fields must hold assets");
    static const Codec codec = [] {
      Codec c{K::Asset};
      c.setAsset = [](void* p, const std::string& path) {
        // An empty path clears the handle and counts as success. It mirrors getAssetPath, which
        // gives an empty path for a null handle, so an unset field survives saving and loading.
        if (path.empty()) {
          static_cast<M*>(p)->reset();
          return true;
        }
        auto any = LoadAssetAny(path);
        auto typed = std::dynamic_pointer_cast<T>(any);
        // Returns before the assignment, so a wrong asset type leaves the field's previous asset
        // in place.
        if (!typed) return false;
        *static_cast<M*>(p) = std::move(typed);
        return true;
      };
      c.getAssetPath = [](const void* p) {
        const auto& a = *static_cast<const M*>(p);
        return a ? a->path() : std::string();
      };
      return c;
    }();
    return codec;
  } else if constexpr (detail::IsVector<M>::value) {
    using T = typename M::value_type;
    // std::vector<bool> packs its bits and hands out proxies, so at could not return the address
    // of an element.
    static_assert(!std::is_same_v<T, bool>, "use std::vector<int> or std::vector<char> for flags");
    static const Codec codec = [] {
      Codec c{K::List};
      // Nested lists resolve recursively: std::vector<std::vector<float>> becomes a List of List
      // of Float.
      c.element = &CodecOf<T>();
      c.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
      // Surviving elements keep their values and new ones are value-initialized. Addresses
      // obtained from at may dangle after this call.
      c.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
      c.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
      return c;
    }();
    return codec;
  } else if constexpr (detail::IsStdArray<M>::value) {
    using T = typename M::value_type;
    static const Codec codec = [] {
      Codec c{K::Array};
      c.element = &CodecOf<T>();
      // resize stays null for arrays, so code handling both kinds must check before calling it;
      // std::array<float, 3> has fixedSize 3.
      c.fixedSize = std::tuple_size_v<M>;
      c.size = [](const void*) { return std::tuple_size_v<M>; };
      c.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
      return c;
    }();
    return codec;
  } else if constexpr (detail::HasMemberDescribe<M> || detail::HasFreeDescribe<M>) {
    static const Codec codec = [] {
      Codec c{K::Record};
      // Stores the function, not its result. A record holding a vector of its own type would
      // otherwise ask for its table while that table was still being built.
      c.record = &detail::RecordTable<M>;
      if constexpr (detail::HasValidate<M>)
        c.validate = [](const void* p) { return static_cast<const M*>(p)->Validate(); };
      return c;
    }();
    return codec;
  } else {
    // The condition depends on M so that it fails only when this branch is instantiated, not
    // whenever the header is included.
    static_assert(sizeof(M) == 0, "this member type has no codec: give it a Describe");
  }
}

}  // namespace engine

// Gives an enum its names for level data: ENGINE_ENUM(ControllerType, None, Tap, HoldDown).
// List every enumerator by its plain name; use it at namespace scope, in the enum's namespace.
#define ENGINE_ENUM(E, ...)                                                     \
  inline const ::engine::EnumTable& EnumTableFor(E*) {                          \
    using enum E;                                                               \
    static const ::engine::EnumTable table =                                    \
        ::engine::detail::MakeEnumTableFor<E>(#E, #__VA_ARGS__, {__VA_ARGS__}); \
    return table;                                                               \
  }
