// The current preference store, owned here when OpenPrefs opened it.
#include "platform/prefs/Prefs.h"

#include "platform/prefs/DataDirectory.h"

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Owned() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

PreferenceStore*& Current() {
  static PreferenceStore* store = nullptr;
  return store;
}

}  // namespace

PreferenceStore& Prefs() {
  if (!Current())
    throw std::logic_error("prefs: no preference store is open (call engine::OpenPrefs first)");
  return *Current();
}

PreferenceStore* TryPrefs() {
  return Current();
}

PreferenceStore& OpenPrefs(const std::filesystem::path& folder,
                           const PreferenceStoreOptions& options) {
  // Built before anything is swapped, so if the constructor throws, the earlier store stays owned
  // and current.
  auto store = std::make_unique<PreferenceStore>(folder, options);
  Owned().swap(store);
  // The local now holds the earlier store, which is destroyed on return, after Current() has moved
  // off it.
  Current() = Owned().get();
  return *Current();
}

PreferenceStore& OpenPrefs() {
  return OpenPrefs(DataDirectory());
}

void SetPrefs(PreferenceStore* store) {
  Current() = store;
}

void ClosePrefs() {
  // A store set through SetPrefs stays current; only the owned one is cleared, before reset()
  // would leave the pointer dangling.
  if (Current() == Owned().get()) Current() = nullptr;
  Owned().reset();
}

}  // namespace engine
