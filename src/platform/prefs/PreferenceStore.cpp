// Typed entries in memory, each write passed on to the store's database at once.
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsDatabase.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Keeps typed entries in a map and passes each change on to the database. The constructor loads
// the saved entries once; from then on the getters answer from the map alone, while the setters go
// through Store, which changes the map first and then saves, noting in the entry whether that
// worked. Deletes follow the same order, map before database.
void RequireKey(std::string_view key) {
  if (key.empty()) throw std::invalid_argument("prefs: a key must not be empty");
}

// An entry of another type never matches, so writing integer 1 over float 1 is not taken for a
// repeat.
bool Holds(const PrefValue& held, std::string_view value) {
  const auto* text = std::get_if<std::string>(&held);
  return text && *text == value;
}
template <class T>
bool Holds(const PrefValue& held, T value) {
  const T* number = std::get_if<T>(&held);
  return number && *number == value;
}

// Reuses the string's buffer when the entry already holds text.
void Assign(PrefValue& held, std::string_view value) {
  if (auto* text = std::get_if<std::string>(&held))
    text->assign(value);
  else
    held.emplace<std::string>(value);
}
template <class T>
void Assign(PrefValue& held, T value) {
  held = value;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& folder,
                                 const PreferenceStoreOptions& options) {
  EnsureFolder(folder);
  PrefsDatabase::Entries loaded;
  db_ = std::make_unique<PrefsDatabase>(folder / kFileName, loaded, options.backgroundCheckpoints);
  entries_.reserve(loaded.size());
  // These values came from the database, so they start as saved and writing one back unchanged
  // costs no transaction.
  for (auto& [key, value] : loaded) entries_.emplace(std::move(key), Entry{std::move(value), true});
  if (options.backgroundCheckpoints)
    db_->StartBackgroundCheckpoints(options.checkpointPages, options.checkpointInterval,
                                    options.restartPages);
}

// Defined here because the header only declares PrefsDatabase, and unique_ptr needs the complete
// type to delete it.
PreferenceStore::~PreferenceStore() = default;

// Null means either an absent key or an entry of another type, which is how both cases reach the
// getters' defaults.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return entries_.count(key) != 0;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  const std::int64_t* value = Find<std::int64_t>(key);
  // A stored 3000000000 is outside a 32-bit int and yields `def`; GetInt64 still returns it.
  if (!value || *value < INT_MIN || *value > INT_MAX) return def;
  return static_cast<int>(*value);
}

std::int64_t PreferenceStore::GetInt64(std::string_view key, std::int64_t def) const {
  const std::int64_t* value = Find<std::int64_t>(key);
  return value ? *value : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  const float* value = Find<float>(key);
  return value ? *value : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  return std::string(GetStringView(key, def));
}

// On a miss the result views the caller's `def`, so the text behind `def` must outlive the
// returned view.
std::string_view PreferenceStore::GetStringView(std::string_view key, std::string_view def) const {
  const std::string* value = Find<std::string>(key);
  return value ? std::string_view(*value) : def;
}

// A write of the value already saved is skipped; one whose last save failed is tried again.
template <class T>
void PreferenceStore::Store(std::string_view key, const T& value) {
  RequireKey(key);
  auto it = entries_.find(key);
  // A new Entry holds integer 0 but is not marked saved, and this branch skips the comparison, so
  // a first write of 0 still reaches the database.
  if (it == entries_.end())
    it = entries_.emplace(std::string(key), Entry{}).first;
  else if (it->second.saved && Holds(it->second.value, value))
    return;
  Assign(it->second.value, value);
  // After a failed save the new value stays readable, and the false flag lets an identical write
  // past the skip above.
  it->second.saved = db_->Save(key, it->second.value);
}

void PreferenceStore::SetInt64(std::string_view key, std::int64_t value) {
  Store(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  // Checked before Store, so a rejected value leaves the old entry untouched.
  if (!std::isfinite(value))
    throw std::invalid_argument("prefs: SetFloat('" + std::string(key) +
                                "') needs a finite value, got " + std::to_string(value));
  Store(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Store(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (key.empty()) return;
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  // Runs even when the map has no such entry, so the database is asked either way.
  db_->Delete(key);
}

void PreferenceStore::DeleteAll() {
  entries_.clear();
  db_->DeleteAll();
}

void PreferenceStore::Checkpoint() {
  db_->Checkpoint();
}

const std::filesystem::path& PreferenceStore::File() const {
  return db_->File();
}

}  // namespace engine
