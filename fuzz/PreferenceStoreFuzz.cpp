// Fuzz target: any bytes as the preference store's file. The real store must open it, or move it
// aside unchanged and start fresh; then it reads keys and writes one. Never a crash, never a
// thrown error, never a damaged file lost or altered.
#include "platform/prefs/PreferenceStore.h"
#include "support/FuzzAssets.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsSideFile(const std::string& name) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string s(suffix);
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzzing::ScratchFolder() / "prefs";
  std::filesystem::remove_all(folder);
  fuzzing::WriteFile(folder / engine::PreferenceStore::kFileName, data, size);
  {
    engine::PreferenceStore store(folder);
    store.HasKey("Level");
    store.GetInt("Level", 1);
    store.GetInt64("Currency0");
    store.GetFloat("MusicState", 1.f);
    store.GetString("LevelList");
    store.SetInt("Level", store.GetInt("Level") + 1);
    store.SetString("LevelList", "[0,1,2]");
  }
  // A file moved aside must hold exactly the bytes that were found.
  const std::string input(reinterpret_cast<const char*>(data), size);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.corrupt-", 0) != 0 || IsSideFile(name)) continue;
    ++aside;
    if (ReadAll(entry.path()) != input) std::abort();
  }
  if (aside > 1) std::abort();
  return 0;
}
