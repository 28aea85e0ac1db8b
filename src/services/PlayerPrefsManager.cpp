/*
 * Keeps typed preferences in three lists and finds an entry by turning its enum id into the
 * member's name and comparing that with PrefName. Until Initialize has loaded the lists, getters
 * give zero or empty values rather than the defaults. Setters use the same lookup, so an unknown
 * id throws before anything is written.
 */
#include "services/PlayerPrefsManager.h"

#include <stdexcept>

namespace Veltrane::Managers {

namespace {

template <class E>
std::string MemberName(E id) {
  const auto value = static_cast<int64_t>(id);
  const auto& table = EnumTableFor(static_cast<E*>(nullptr));
  for (const auto& [name, v] : table.entries)
    if (v == value) return name;
  // An id outside the enum gets a text such as the type name and "12", which Lookup then reports
  // in its exception.
  return std::string(table.typeName) + " " + std::to_string(value);
}

// The first entry named after the member, by exact comparison.
template <class Entry, class E>
Entry& Lookup(std::vector<Entry>& list, E id) {
  const std::string name = MemberName(id);
  for (Entry& entry : list)
    if (entry.PrefName == name) return entry;
  throw std::out_of_range("PlayerPrefsManager: no preference is named \"" + name + "\"");
}

template <class Entry, class E>
const Entry& Lookup(const std::vector<Entry>& list, E id) {
  // With const cast away the overload above is chosen, so this does not call itself; the search
  // changes nothing in the list.
  return Lookup(const_cast<std::vector<Entry>&>(list), id);
}

}  // namespace

PlayerPrefsManager::~PlayerPrefsManager() {
  // A registry that never became the instance leaves the pointer alone.
  if (instance_ == this) instance_ = nullptr;
}

void PlayerPrefsManager::Initialize() {
  if (!instance_) instance_ = this;
  engine::PreferenceStore& store = engine::Prefs();
  // An existing value is written back unchanged, so the store holds every key afterwards.
  for (PrefStringData& p : StringPrefs) p.Load(store);
  for (PrefFloatData& p : FloatPrefs) p.Load(store);
  for (PrefIntData& p : IntPrefs) p.Load(store);
}

void PlayerPrefsManager::SetString(PrefStringID prefID, std::string val) {
  Lookup(StringPrefs, prefID).SetString(std::move(val));
}
void PlayerPrefsManager::SetFloat(PrefFloatID prefID, float val) {
  Lookup(FloatPrefs, prefID).SetFloat(val);
}
void PlayerPrefsManager::SetInt(PrefIntID prefID, int32_t val) {
  Lookup(IntPrefs, prefID).SetInt(val);
}
const std::string& PlayerPrefsManager::GetString(PrefStringID prefID) const {
  return Lookup(StringPrefs, prefID).GetStringValue();
}
int32_t PlayerPrefsManager::GetInt(PrefIntID prefID) const {
  return Lookup(IntPrefs, prefID).GetIntValue();
}
float PlayerPrefsManager::GetFloat(PrefFloatID prefID) const {
  return Lookup(FloatPrefs, prefID).GetFloatValue();
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::PlayerPrefsManager);
