// Remotely configurable values: data assets that each hold one named value. A refresh takes the
// publisher SDK's remote configuration value under the variable's key; without one (or with one
// that does not read as the variable's kind) the variable holds its editor value again.
#pragma once

#include "platform/data/TypeRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ScriptableVariable : public engine::DataAsset {
 public:
  std::string name;  // the variable's key in the remote configuration

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ScriptableVariable, name));
  }
  virtual void GetFromRemote() {}

 protected:
  // The key the refresh reads: `name`, unless a kind has a key of its own.
  virtual const std::string& RemoteKey() const { return name; }
  // The remote configuration's text under RemoteKey(), or nothing (no key, no SDK).
  std::optional<std::string> RemoteText() const;
  // Logs that the remote text under the key is not a value of `kind`; the editor value stands.
  void WarnUnreadable(std::string_view text, const char* kind) const;
};

class BoolVariable : public ScriptableVariable {
 public:
  bool value = false;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f(ENGINE_FIELD(BoolVariable, value));
  }
  void OnLoaded() override { editorValue_ = value; }
  // "true"/"false" (or 1/0) from the remote configuration; otherwise the editor value.
  void GetFromRemote() override;

 private:
  std::optional<bool> editorValue_;
};

class FloatVariable : public ScriptableVariable {
 public:
  float value = 0.f;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f(ENGINE_FIELD(FloatVariable, value));
  }
  void OnLoaded() override { editorValue_ = value; }
  // A finite number from the remote configuration; otherwise the editor value.
  void GetFromRemote() override;

 private:
  std::optional<float> editorValue_;
};

class IntVariable : public ScriptableVariable {
 public:
  // A second key of its own, beside the inherited one; in data it is "ownName". When set, it is
  // the key the refresh reads.
  std::string name;
  int32_t value = 0;
  template <class F>
  static void Describe(F& f) {
    ScriptableVariable::Describe(f);
    f("ownName", &IntVariable::name);
    f(ENGINE_FIELD(IntVariable, value));
  }
  void OnLoaded() override { editorValue_ = value; }
  // A whole number in the 32-bit range from the remote configuration; otherwise the editor value.
  void GetFromRemote() override;

 protected:
  const std::string& RemoteKey() const override {
    return name.empty() ? ScriptableVariable::name : name;
  }

 private:
  std::optional<int32_t> editorValue_;
};
