// Remotely configurable values: data assets that each hold one named value. Refreshing from a
// remote configuration does nothing yet, so they keep their editor values.
#pragma once

#include "platform/data/TypeRegistry.h"

#include <cstdint>
#include <string>

class ScriptableVariable : public engine::DataAsset {
 public:
  std::string name;  // the variable's key in a remote configuration

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ScriptableVariable, name));
  }
  virtual void GetFromRemote() {}
};

class BoolVariable : public ScriptableVariable {
 public:
  bool value = false;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f(ENGINE_FIELD(BoolVariable, value));
  }
  void GetFromRemote() override {}
};

class FloatVariable : public ScriptableVariable {
 public:
  float value = 0.f;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f(ENGINE_FIELD(FloatVariable, value));
  }
  void GetFromRemote() override {}
};

class IntVariable : public ScriptableVariable {
 public:
  // A second key of its own, beside the inherited one; in data it is "ownName".
  std::string name;
  int32_t value = 0;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f("ownName", &IntVariable::name);
    f(ENGINE_FIELD(IntVariable, value));
  }
  void GetFromRemote() override {}
};
