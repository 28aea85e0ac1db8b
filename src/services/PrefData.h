// One typed preference: its store key, its default, and the value in memory. A write goes to
// memory and to the preference store at once; a read comes from memory only.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/prefs/Prefs.h"

#include <cstdint>
#include <string>

class PrefStringData {
 public:
  std::string PrefName;
  std::string DefaultValue;

  void SetString(std::string value) { SetVal(std::move(value)); }
  const std::string& GetStringValue() const { return _val; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PrefStringData, PrefName));
    f(ENGINE_FIELD(PrefStringData, DefaultValue));
  }

 private:
  void SetVal(std::string value) {
    _val = std::move(value);
    engine::Prefs().SetString(PrefName, _val);
  }
  std::string _val;
};

class PrefFloatData {
 public:
  std::string PrefName;
  float DefaultValue = 0.f;

  void SetFloat(float value) { SetVal(value); }
  float GetFloatValue() const { return _val; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PrefFloatData, PrefName));
    f(ENGINE_FIELD(PrefFloatData, DefaultValue));
  }

 private:
  void SetVal(float value) {
    _val = value;
    engine::Prefs().SetFloat(PrefName, _val);
  }
  float _val = 0.f;
};

class PrefIntData {
 public:
  std::string PrefName;
  int32_t DefaultValue = 0;

  void SetInt(int32_t value) { SetVal(value); }
  int32_t GetIntValue() const { return _val; }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PrefIntData, PrefName));
    f(ENGINE_FIELD(PrefIntData, DefaultValue));
  }

 private:
  void SetVal(int32_t value) {
    _val = value;
    engine::Prefs().SetInt(PrefName, _val);
  }
  int32_t _val = 0;
};
