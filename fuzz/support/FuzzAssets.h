// Shared set-up for the fuzz targets: a quiet log, a private copy of the game's assets folder per
// fuzzing process, and the input written into it as a file the real loaders read.
#pragma once

#include "platform/log/Log.h"
#include "support/TempFolder.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// A folder of our own under the system temp folder, removed when the process ends normally.
// Targets that build objects call it before their first engine, so the game's data folder is here.
inline const std::filesystem::path& ScratchFolder() {
  static const testing_support::TempFolder folder("veltrane-fuzz");
  [[maybe_unused]] static const bool prepared = [] {
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    // Whatever an input makes the game save (an analytics log, say) stays in here too.
    setenv("VELTRANE_DATA_DIR", (folder / "data").c_str(), 1);
    return true;
  }();
  return folder.path();
}

// The game's assets copied once, so that inputs may refer to real materials, templates and data;
// the data-asset and PNG seeds go to "fuzz/" beside the input ("fuzz/settings.asset").
inline const std::filesystem::path& AssetsRoot() {
  static const std::filesystem::path root = [] {
    namespace fs = std::filesystem;
    const fs::path r = ScratchFolder() / "assets";
    fs::copy(VELTRANE_ASSETS_DIR, r, fs::copy_options::recursive);
    fs::create_directories(r / "fuzz");
    for (const char* seeds : {"asset", "png"})
      fs::copy(fs::path(VELTRANE_FUZZ_CORPUS_DIR) / seeds, r / "fuzz");
    return r;
  }();
  return root;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// Writes the input under the assets root as `assetPath` and returns that path.
inline std::string WriteAsset(const std::string& assetPath, const uint8_t* data, size_t size) {
  WriteFile(AssetsRoot() / assetPath, data, size);
  return assetPath;
}

// An input the loader refused; shown when VELTRANE_FUZZ_VERBOSE is set (to check the seeds load).
inline void Rejected(const std::exception& e) {
  static const bool verbose = std::getenv("VELTRANE_FUZZ_VERBOSE") != nullptr;
  if (verbose) engine::log::Error(std::string("rejected: ") + e.what());
}

}  // namespace fuzzing
