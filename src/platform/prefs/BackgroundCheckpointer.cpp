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

bool StartLogOver(sqlite3* db, void (*locked)(void*), void* context) {
  // Writing the schema version back unchanged is the smallest write there is: one page. Should it
  // fail (the game holds the write lock), the game's next write starts the log over itself.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (locked) locked(context);
  sqlite3_stmt* read = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW;
  std::string write =
      "PRAGMA user_version = " + std::to_string(ok ? sqlite3_column_int64(read, 0) : 0);
  sqlite3_finalize(read);
  ok = ok && sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

namespace {

sqlite3* OpenHelperConnection(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("cannot open a second connection to '" + file.string() +
                             "': " + reason);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A connection learns that the file uses a write-ahead log only once it reads it; until then a
  // checkpoint does nothing.
  sqlite3_stmt* mode = nullptr;
  bool wal = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
             sqlite3_step(mode) == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  sqlite3_finalize(mode);
  if (!wal) {
    sqlite3_close(db);
    throw std::runtime_error("'" + file.string() + "' does not use a write-ahead log");
  }
  return db;
}

}  // namespace

BackgroundCheckpointer::BackgroundCheckpointer(const std::filesystem::path& file, int pages,
                                               std::chrono::milliseconds interval, int restartPages)
    : file_(file), pages_(pages), interval_(interval), restartPages_(restartPages) {
#ifdef __EMSCRIPTEN__
  // The browser build runs on one thread; the store checkpoints on the game thread instead.
  throw std::runtime_error("not available here: the browser build has no threads");
#endif
  db_ = OpenHelperConnection(file);
  try {
    pin_ = OpenHelperConnection(file);
    thread_ = std::thread(&BackgroundCheckpointer::Loop, this);
  } catch (...) {
    sqlite3_close(pin_);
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
  Unpin();
  sqlite3_close(pin_);
  sqlite3_close(db_);
}

void BackgroundCheckpointer::Pin() {
  constexpr int kTries = 3;  // a read can find the log's index changing under it, briefly
  for (int i = 0; i < kTries && !pinned_ && pin_; ++i) {
    if (sqlite3_exec(pin_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                     nullptr) == SQLITE_OK)
      pinned_ = true;
    else
      sqlite3_exec(pin_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void BackgroundCheckpointer::Unpin() {
  if (!pinned_) return;
  sqlite3_exec(pin_, "COMMIT", nullptr, nullptr, nullptr);
  pinned_ = false;
}

void BackgroundCheckpointer::OnCommit(int walPages) {
  commits_.fetch_add(1, std::memory_order_release);
  if (walPages - foldedPages_.load(std::memory_order_relaxed) < pages_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (wanted_) return;
    wanted_ = true;
  }
  wake_.notify_one();
}

void BackgroundCheckpointer::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
    quiet_ = true;
  }
  wake_.notify_one();
}

int BackgroundCheckpointer::Fold(bool newCommits, bool quiet) {
  int pages = foldedPages_.load(std::memory_order_relaxed);
  if (newCommits) {
    // First with the pin where it is: that copies nothing the last round had not, and tells where
    // the log ends. Only when it ends past what is copied may the pin move: the log then holds
    // pages the file does not, so the game's writes cannot start it over while the pin is let go,
    // and the new snapshot takes a read mark that keeps it so. (A pin moved over a log copied to
    // its end would read without a mark, and the game's next write would start the log over.)
    int logPages = 0;
    int copiedPages = 0;
    int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    if (rc == SQLITE_OK && logPages > copiedPages) {
      Unpin();
      Pin();
      rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                     &copiedPages);
    }
    if (rc != SQLITE_OK) {
      if (rc != SQLITE_BUSY)
        log::Warn("prefs: checkpoint of '" + file_.string() + "' failed: " + sqlite3_errmsg(db_));
      return -1;
    }
    if (logPages < 0 || copiedPages != logPages) return -1;  // -1: not in WAL mode
    pages = logPages;
  }
  if (!quiet || pages < restartPages_) return pages;
  // Start the log over. The write lock is taken before the pin is let go, so the game's connection
  // cannot start the log over itself in between (a write it makes now waits for the restart).
  const bool restarted = StartLogOver(
      db_, [](void* self) { static_cast<BackgroundCheckpointer*>(self)->Unpin(); }, this);
  Pin();
  return restarted ? 0 : pages;
}

void BackgroundCheckpointer::Loop() {
  // The log's first page, and the flush of its header, written here rather than on the game's
  // thread. The log then holds a page the file does not, so the snapshot that follows takes a read
  // mark that keeps the log from being started over.
  StartLogOver(db_);
  Pin();
  std::uint64_t folded = 0;  // commits known to be in the database file
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, interval_, [this] { return stop_ || wanted_; });
    if (stop_) break;
    wanted_ = false;
    const std::uint64_t commits = commits_.load(std::memory_order_acquire);
    // A long log waits for a quiet moment to start over, tried each round until a checkpoint has
    // copied all of it (writes arriving meanwhile can leave some behind).
    const bool restartDue = quiet_ && foldedPages_.load(std::memory_order_relaxed) >= restartPages_;
    if (commits == folded && !restartDue) continue;
    const bool quiet = quiet_;
    lock.unlock();
    const int pages = Fold(commits != folded, quiet);
    lock.lock();
    if (pages < 0) continue;
    folded = commits;
    foldedPages_.store(pages, std::memory_order_relaxed);
    if (pages < restartPages_) quiet_ = false;
  }
}

}  // namespace engine
