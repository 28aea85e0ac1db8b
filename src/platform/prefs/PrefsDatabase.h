// The SQLite side of the preference store: opening with recovery, loading, one-transaction writes.
#pragma once

#include "platform/prefs/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class BackgroundCheckpointer;

class PrefsDatabase {
 public:
  using Entries = std::vector<std::pair<std::string, PrefValue>>;

  // Opens `file` and fills `loaded` with what it holds. A damaged file is moved aside (with its
  // -wal and -shm files) and a fresh store created; the move is logged as a warning. Throws
  // std::runtime_error naming the file and the reason when it cannot be opened or moved.
  // `background`: background checkpoints follow, and their helper starts the log (see Open).
  PrefsDatabase(const std::filesystem::path& file, Entries& loaded, bool background = false);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Each is one committed transaction. Failures are logged (key, file, reason) and reported.
  bool Save(std::string_view key, const PrefValue& value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  void Checkpoint();
  void StartBackgroundCheckpoints(int pages, std::chrono::milliseconds interval, int restartPages);

  const std::filesystem::path& File() const { return file_; }

 private:
  void OpenOrRecover(Entries& loaded);
  void Open(Entries& loaded);
  void Close();
  bool Run(sqlite3_stmt* statement, int bound, std::string_view verb, std::string_view key);
  static int OnCommit(void* self, sqlite3* db, const char* name, int walPages);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::unique_ptr<BackgroundCheckpointer> checkpointer_;
  int unfolded_ = 0;  // commits since the last whole checkpoint on this connection
  bool background_ = false;
};

}  // namespace engine
