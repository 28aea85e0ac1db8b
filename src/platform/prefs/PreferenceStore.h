// The engine's key-value preference store: typed entries read from memory, every write saved at
// once.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PrefsDatabase;

// What one key holds: an integer (64 bits), a float or a string.
using PrefValue = std::variant<std::int64_t, float, std::string>;

struct PreferenceStoreOptions {
  // Fold the write-ahead log into the database file on a helper thread with its own connections,
  // so no write or checkpoint ever waits on the disk on the game's thread (the desktop game runs
  // this way). Leave it off where there are no threads (the browser build): Checkpoint() then does
  // the work on the calling thread, flushes included.
  bool backgroundCheckpoints = false;
  // The helper checkpoints once the log has grown by this many pages...
  int checkpointPages = 256;
  // ...and otherwise this often while there are new writes.
  std::chrono::milliseconds checkpointInterval{2000};
  // The helper lets the log grow while the store is open (it is removed when the store closes) and
  // starts it over past this many pages (16384 pages of 4 KiB: 64 MiB, some 16 000 writes).
  int restartPages = 16384;
};

// Opened on a folder, it keeps its entries in `prefs.db` there and in memory. Reads never touch the
// disk. Each write is one SQLite transaction committed before the setter returns, so a crash of
// the process loses nothing that was set (a power cut may lose the last few: the log is not
// flushed on each write, see PrefsDatabase.cpp).
//
// A key holds one type at a time: setting another type replaces the entry, and a typed getter of
// an entry of another type returns its default, as it does for an absent key.
// A save that fails (disk full, I/O error) is logged as an error naming the key and the reason;
// the value still changes in memory so the game goes on, and the next write of it tries again.
// Use a store from one thread (the game's).
class PreferenceStore {
 public:
  // Opens or creates `folder`/prefs.db. A damaged store (not a database, failing its integrity
  // check, a schema other than ours, a file format SQLite cannot read or write) is moved aside
  // unchanged with its log and index, never deleted, and a fresh one used. Throws
  // std::runtime_error naming the path and the reason when the folder or file cannot be opened:
  // a folder in the file's place, a data folder that cannot be written, a file another program
  // keeps locked. Nothing on the disk changes then.
  // Two stores may open one folder at the same moment (two copies of the game started at once):
  // one creates the file, the other waits and uses it. Keeping a second copy of the game off the
  // folder altogether is DataFolderClaim's work.
  explicit PreferenceStore(const std::filesystem::path& folder,
                           const PreferenceStoreOptions& options = {});
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static constexpr const char* kFileName = "prefs.db";

  // Reads and deletes of an empty key find nothing; setters reject it (std::invalid_argument).
  bool HasKey(std::string_view key) const;
  // Returns `def` also when the stored integer does not fit an int.
  int GetInt(std::string_view key, int def = 0) const;
  std::int64_t GetInt64(std::string_view key, std::int64_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // GetString without a copy; the view lasts until the entry is next written or deleted.
  std::string_view GetStringView(std::string_view key, std::string_view def = "") const;

  void SetInt(std::string_view key, int value) { SetInt64(key, value); }
  void SetInt64(std::string_view key, std::int64_t value);
  // Rejects NaN and infinities (std::invalid_argument): SQLite would turn NaN into NULL, and a
  // non-finite setting is a bug to catch where it happens rather than when it is read back.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Copies the write-ahead log into the database file without blocking writes (a passive
  // checkpoint). Call it at a quiet moment such as a scene load. With background checkpoints on,
  // it only asks the helper to run one soon.
  void Checkpoint();

  const std::filesystem::path& File() const;

 private:
  struct Entry {
    PrefValue value;
    bool saved = false;  // false while the last save of this value failed
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  template <class T>
  const T* Find(std::string_view key) const;
  template <class T>
  void Store(std::string_view key, const T& value);

  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
  std::unique_ptr<PrefsDatabase> db_;
};

}  // namespace engine
