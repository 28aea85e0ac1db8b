// The game's one preference store: opened at start-up, reached from anywhere through Prefs().
#pragma once

#include "platform/prefs/PreferenceStore.h"

#include <filesystem>

namespace engine {

// The current store; throws std::logic_error when none is open or set.
PreferenceStore& Prefs();
// The current store, or nullptr when none is open (engine code that works with or without one).
PreferenceStore* TryPrefs();

// Opens the store in `folder` (by default DataDirectory()), owned here, and makes it current.
// A store opened earlier is closed once the new one is open.
PreferenceStore& OpenPrefs(const std::filesystem::path& folder,
                           const PreferenceStoreOptions& options = {});
PreferenceStore& OpenPrefs();

// Makes `store` current without owning it (nullptr: none), e.g. a test's own store.
void SetPrefs(PreferenceStore* store);

// Closes the store OpenPrefs opened; Prefs() has none until the next open or set.
void ClosePrefs();

}  // namespace engine
