// One typed preference: its store key, its default, and the value in memory. A write goes to
// memory and to the preference store at once; a read comes from memory only.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/prefs/Prefs.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// What the three kinds share; T is std::string, float or int32_t.
template <class T>
class PrefData {
 public:
  std::string PrefName;
  T DefaultValue{};

  // The stored value when the store has the key, else the default; written back either way.
  void Load(const engine::PreferenceStore& store) {
    SetVal(store.HasKey(PrefName) ? Read(store) : DefaultValue);
  }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PrefData, PrefName));
    f(ENGINE_FIELD(PrefData, DefaultValue));
  }

 protected:
  const T& val() const { return _val; }
  void SetVal(T value) {
    _val = std::move(value);
    if constexpr (std::is_same_v<T, std::string>)
      engine::Prefs().SetString(PrefName, _val);
    else if constexpr (std::is_same_v<T, float>)
      engine::Prefs().SetFloat(PrefName, _val);
    else
      engine::Prefs().SetInt(PrefName, _val);
  }

 private:
  T Read(const engine::PreferenceStore& store) const {
    if constexpr (std::is_same_v<T, std::string>)
      return store.GetString(PrefName);
    else if constexpr (std::is_same_v<T, float>)
      return store.GetFloat(PrefName);
    else
      return store.GetInt(PrefName);
  }
  T _val{};
};

class PrefStringData : public PrefData<std::string> {
 public:
  void SetString(std::string value) { SetVal(std::move(value)); }
  const std::string& GetStringValue() const { return val(); }
};

class PrefFloatData : public PrefData<float> {
 public:
  void SetFloat(float value) { SetVal(value); }
  float GetFloatValue() const { return val(); }
};

class PrefIntData : public PrefData<int32_t> {
 public:
  void SetInt(int32_t value) { SetVal(value); }
  int32_t GetIntValue() const { return val(); }
};
