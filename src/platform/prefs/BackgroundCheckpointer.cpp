// Passive checkpoints of the preference store, on a helper thread or on the caller's.
#include "platform/prefs/BackgroundCheckpointer.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Only opening the connection and reading the log's index may wait on the game's connection;
// both are short, and this thread can afford to wait.
constexpr int kBusyTimeoutMs = 1000;

}  // namespace

bool RunPassiveCheckpoint(sqlite3* db, const std::filesystem::path& file) {
  int logPages = 0;
  int copiedPages = 0;
  int rc =
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
  if (rc == SQLITE_BUSY) return false;  // another connection is checkpointing
  if (rc != SQLITE_OK) {
    log::Warn("prefs: checkpoint of '" + file.string() + "' failed: " + sqlite3_errmsg(db));
    return false;
  }
  if (logPages < 0 || copiedPages != logPages) return false;  // -1: not in WAL mode
  StartLogOver(db);
  return true;
}

void StartLogOver(sqlite3* db) {
  // Writing the schema version back unchanged is the smallest write there is: one page. Should it
  // fail (the game holds the write lock), the game's next write starts the log over itself.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  sqlite3_stmt* read = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW;
  std::string write =
      "PRAGMA user_version = " + std::to_string(ok ? sqlite3_column_int64(read, 0) : 0);
  sqlite3_finalize(read);
  ok = ok && sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

BackgroundCheckpointer::BackgroundCheckpointer(const std::filesystem::path& file, int pages,
                                               std::chrono::milliseconds interval)
    : file_(file), pages_(pages), interval_(interval) {
#ifdef __EMSCRIPTEN__
  // The browser build runs on one thread; the store checkpoints on the game thread instead.
  throw std::runtime_error("not available here: the browser build has no threads");
#endif
  int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw std::runtime_error("cannot open a second connection to '" + file.string() +
                             "': " + reason);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A connection learns that the file uses a write-ahead log only once it reads it; until then a
  // checkpoint does nothing.
  sqlite3_stmt* mode = nullptr;
  bool wal = sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
             sqlite3_step(mode) == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  sqlite3_finalize(mode);
  if (!wal) {
    sqlite3_close(db_);
    throw std::runtime_error("'" + file.string() + "' does not use a write-ahead log");
  }
  try {
    thread_ = std::thread(&BackgroundCheckpointer::Loop, this);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

BackgroundCheckpointer::~BackgroundCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void BackgroundCheckpointer::OnCommit(int walPages) {
  commits_.fetch_add(1, std::memory_order_release);
  if (walPages < pages_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void BackgroundCheckpointer::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void BackgroundCheckpointer::Loop() {
  std::uint64_t folded = 0;  // commits known to be in the database file
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, interval_, [this] { return stop_ || wanted_; });
    if (stop_) break;
    wanted_ = false;
    std::uint64_t commits = commits_.load(std::memory_order_acquire);
    if (commits == folded) continue;
    lock.unlock();
    bool whole = RunPassiveCheckpoint(db_, file_);
    lock.lock();
    if (whole) folded = commits;
  }
}

}  // namespace engine
