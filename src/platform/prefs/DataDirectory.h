// Where the game keeps its saved data: one folder per user, chosen at start-up.
#pragma once

#include <filesystem>

namespace engine {

// A folder that wins over every other source (the --data-dir option); an empty path clears it.
// Set it at start-up, before anything asks for the data folder.
void SetDataDirectoryOverride(const std::filesystem::path& folder);

// The data folder, first of: the override, $VELTRANE_DATA_DIR, $XDG_DATA_HOME/veltrane,
// $HOME/.local/share/veltrane. Empty variables count as unset, and so does a relative
// XDG_DATA_HOME (the XDG rules call it invalid). Created when missing; throws std::runtime_error
// naming the folder and the reason when it cannot be, or when no source is set at all.
std::filesystem::path DataDirectory();

// Creates `folder` and its parents when missing; throws std::runtime_error naming the folder and
// the reason when that fails or when the path exists and is not a folder.
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine
