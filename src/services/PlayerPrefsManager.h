// PlayerPrefsManager: a registry of typed, persisted preferences addressed by id. Initialize loads
// each from the preference store (writing the default where a key is missing); afterwards reads
// come from memory and writes go to memory and the store at once.
#pragma once

#include "platform/data/TypeRegistry.h"
#include "services/PrefData.h"
#include "services/PrefIDs.h"

#include <string>
#include <vector>

namespace Veltrane::Managers {

class PlayerPrefsManager : public engine::DataAsset {
 public:
  ~PlayerPrefsManager() override;

  // The registry in use: the first one initialised, while it exists.
  static PlayerPrefsManager* Instance() { return instance_; }

  void Initialize();

  // Each throws std::out_of_range when no entry is named after the id; nothing is written then.
  void SetString(PrefStringID prefID, std::string val);
  void SetFloat(PrefFloatID prefID, float val);
  void SetInt(PrefIntID prefID, int32_t val);
  const std::string& GetString(PrefStringID prefID) const;
  int32_t GetInt(PrefIntID prefID) const;
  float GetFloat(PrefFloatID prefID) const;

  std::vector<PrefStringData> StringPrefs;
  std::vector<PrefFloatData> FloatPrefs;
  std::vector<PrefIntData> IntPrefs;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PlayerPrefsManager, StringPrefs));
    f(ENGINE_FIELD(PlayerPrefsManager, FloatPrefs));
    f(ENGINE_FIELD(PlayerPrefsManager, IntPrefs));
  }

 private:
  static inline PlayerPrefsManager* instance_ = nullptr;
};

}  // namespace Veltrane::Managers
