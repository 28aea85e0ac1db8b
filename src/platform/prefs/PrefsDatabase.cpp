// Opens, checks, recovers, loads and writes the preference store's SQLite file.
#include "platform/prefs/PrefsDatabase.h"

#include "platform/log/Log.h"
#include "platform/prefs/BackgroundCheckpointer.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kSchemaVersion = 1;
// The value column has no declared type, so each value keeps its own (integer, real or text) and
// the entry's type is read back from it.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// How long a store waits for a lock before it gives up. The locks a game write meets are short:
// the helper's one-page write that starts the log over, or another program writing the same
// store. SQLite's own busy timeout sleeps whole milliseconds between tries, so the wait steps up
// from a few tens of microseconds instead. Opening is start-up, not a frame: it may wait longer
// for another connection that is creating or checking the same file.
struct LockWait {
  int coarseWaits;
};
constexpr int kFineWaits = 100;
constexpr auto kFineWait = std::chrono::microseconds(20);
constexpr auto kCoarseWait = std::chrono::milliseconds(1);
constexpr LockWait kWriteWait{250};  // about a quarter of a second
constexpr LockWait kOpenWait{5000};  // about five seconds

int WaitForLock(void* wait, int attempt) {
  if (attempt >= kFineWaits + static_cast<const LockWait*>(wait)->coarseWaits) return 0;
  if (attempt < kFineWaits)
    std::this_thread::sleep_for(kFineWait);
  else
    std::this_thread::sleep_for(kCoarseWait);
  return 1;
}

void SetLockWait(sqlite3* db, const LockWait& wait) {
  sqlite3_busy_handler(db, &WaitForLock, const_cast<LockWait*>(&wait));
}

// The file holds something that is not a healthy store of ours: it is moved aside, never deleted.
class Damaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// What the file's own bytes can make SQLite answer. Every statement here is fixed and valid, so a
// plain SQL error comes from the file's schema (an unsupported format, an unknown collation or
// function), and running out of memory or past a size limit while reading a small store comes
// from lengths it claims. Locks, I/O and permission errors are the system's, not the file's.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
         primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG;
}

// Another connection holds the file: the store is in use, not damaged.
bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

[[noreturn]] void Fail(sqlite3* db, int rc, const fs::path& file, std::string_view doing) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (IsBusy(rc))
    throw std::runtime_error("prefs: cannot " + std::string(doing) + " '" + file.string() +
                             "': another program is using it (" + reason +
                             "); nothing was changed");
  if (IsDamage(rc)) throw Damaged(reason);
  throw std::runtime_error("prefs: cannot " + std::string(doing) + " '" + file.string() +
                           "': " + reason);
}

Statement Prepare(sqlite3* db, const fs::path& file, const char* sql, unsigned flags = 0) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, file, "read");
  return Statement(statement);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

// Every row's first column as text.
std::vector<std::string> QueryColumn(sqlite3* db, const fs::path& file, const char* sql) {
  Statement statement = Prepare(db, file, sql);
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
    rows.push_back(ColumnText(statement.get(), 0));
  if (rc != SQLITE_DONE) Fail(db, rc, file, "read");
  return rows;
}

std::int64_t QueryInt(sqlite3* db, const fs::path& file, const char* sql) {
  std::vector<std::string> rows = QueryColumn(db, file, sql);
  return rows.empty() ? 0 : std::stoll(rows.front());
}

void Exec(sqlite3* db, const fs::path& file, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, file, "write");
}

void CheckIntegrity(sqlite3* db, const fs::path& file) {
  std::vector<std::string> problems = QueryColumn(db, file, "PRAGMA quick_check");
  if (problems.empty() || problems.front() != "ok")
    throw Damaged("integrity check: " + (problems.empty() ? "no answer" : problems.front()));
}

// True for a new, empty file; throws Damaged for a schema that is not ours. Ours is the one
// table exactly as we create it: a view, trigger, index or constraint beside or in its place
// could make reads run forever or writes fail.
bool CheckSchema(sqlite3* db, const fs::path& file) {
  std::int64_t version = QueryInt(db, file, "PRAGMA user_version");
  std::int64_t objects = QueryInt(db, file, "SELECT count(*) FROM sqlite_master");
  if (version == 0 && objects == 0) return true;
  if (version != kSchemaVersion)
    throw Damaged("foreign schema (version " + std::to_string(version) + ", " +
                  std::to_string(objects) + " schema objects)");
  std::vector<std::string> schema = QueryColumn(
      db, file, "SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master");
  if (schema != std::vector<std::string>{std::string("table prefs: ") + kCreateTable})
    throw Damaged("foreign schema (not the one prefs table of key and value)");
  return false;
}

// Creates our table in a file that holds none, as one write transaction that first checks again:
// another connection that opened the same new file at the same moment may have created it since
// we looked, and its table is then ours to use, not a foreign schema to move aside.
void CreateSchema(sqlite3* db, const fs::path& file) {
  // IMMEDIATE takes the write lock before reading, so the check and the creation see one state
  // of the file, and waiting for the lock goes through the busy handler (a read that later wants
  // to write could only fail).
  Exec(db, file, "BEGIN IMMEDIATE");
  try {
    if (CheckSchema(db, file)) {
      std::string sql = std::string(kCreateTable) +
                        "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
      Exec(db, file, sql.c_str());
    }
    Exec(db, file, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Runs the integrity and schema checks on one view of the file: read in separate statements, a
// store that another connection is creating at the same moment could show its table without its
// version. True for a new, empty file.
bool CheckFile(sqlite3* db, const fs::path& file) {
  Exec(db, file, "BEGIN");
  try {
    CheckIntegrity(db, file);
    const bool fresh = CheckSchema(db, file);
    Exec(db, file, "COMMIT");
    return fresh;
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// A file we may write that SQLite still opened read-only has a header asking for a file format
// SQLite cannot write (its write version): the store could never save to it.
void CheckWritable(sqlite3* db, const fs::path& file) {
  if (sqlite3_db_readonly(db, "main") != 1) return;
  if (access(file.c_str(), W_OK) == 0) throw Damaged("a file format that can be read, not written");
  throw std::runtime_error("prefs: cannot write '" + file.string() + "': the file is read-only");
}

// Asks for the write-ahead log and returns the journal mode the file has then. Leaving the
// rollback journal needs the file to itself for a moment, and SQLite does not wait for that through
// the busy handler: a connection that is reading it at the time (another copy starting at the same
// moment) is waited for here, on the opening's schedule.
std::string SwitchToWal(sqlite3* db, const fs::path& file) {
  for (int attempt = 0;; ++attempt) {
    Statement statement = Prepare(db, file, "PRAGMA journal_mode=WAL");
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) return ColumnText(statement.get(), 0);
    if (!IsBusy(rc) || !WaitForLock(const_cast<LockWait*>(&kOpenWait), attempt))
      Fail(db, rc, file, "open");
  }
}

// synchronous=NORMAL: in WAL mode a commit is a write into the log with no flush to the disk. It
// survives the process dying (the system holds the data), but a power cut or a system crash may
// lose the last writes before the next checkpoint flushes them; the file is never corrupted. We
// trade those last moments of progress for writes that never wait on the disk.
// Automatic checkpoints are off: one would run inside whichever write crosses the threshold and
// stall that frame. Checkpoint() and the background helper do the work instead.
void Configure(sqlite3* db, const fs::path& file) {
  const std::string mode = SwitchToWal(db, file);
  if (mode != "wal")
    log::Warn("prefs: '" + file.string() + "' runs without a write-ahead log (journal mode '" +
              mode + "'); writes will wait on the disk");
  Exec(db, file, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;");
}

void Skip(const fs::path& file, const std::string& key, std::string_view what) {
  log::Warn("prefs: '" + file.string() + "': entry '" + key + "' holds " + std::string(what) +
            "; it stays in the file and is ignored");
}

void LoadEntries(sqlite3* db, const fs::path& file, PrefsDatabase::Entries& loaded) {
  Statement statement = Prepare(db, file, "SELECT key, value FROM prefs");
  sqlite3_stmt* row = statement.get();
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    if (key.empty()) continue;  // the store never writes one
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER:
        loaded.emplace_back(std::move(key), std::int64_t{sqlite3_column_int64(row, 1)});
        break;
      case SQLITE_FLOAT: {
        double value = sqlite3_column_double(row, 1);
        if (std::isfinite(value) && std::fabs(value) <= FLT_MAX)
          loaded.emplace_back(std::move(key), static_cast<float>(value));
        else
          Skip(file, key, "a number out of float range");
        break;
      }
      case SQLITE_TEXT:
        loaded.emplace_back(std::move(key), ColumnText(row, 1));
        break;
      default:
        Skip(file, key, "neither a number nor text");
    }
  }
  if (rc != SQLITE_DONE) Fail(db, rc, file, "read");
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path FreeAsideName(const fs::path& file) {
  fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
    aside = WithSuffix(base, "." + std::to_string(n));
  return aside;
}

// Renames the file and its side files to one free name beside them; returns the new main path.
fs::path MoveAside(const fs::path& file) {
  fs::path aside = FreeAsideName(file);
  // Side files go first: a log left beside a fresh database would be replayed into it.
  for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
    fs::path from = WithSuffix(file, suffix);
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    fs::path to = WithSuffix(aside, suffix);
    fs::rename(from, to, ec);
    if (ec)
      throw std::runtime_error("prefs: cannot move damaged store '" + from.string() +
                               "' aside to '" + to.string() + "': " + ec.message());
  }
  return aside;
}

// Refuses, before SQLite touches anything, the two set-ups it would only report as "unable to
// open database file" or "attempt to write a readonly database".
void CheckPlace(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec))
    throw std::runtime_error("prefs: '" + file.string() +
                             "' is a folder, not a store file; move it out of the way so the "
                             "store can be created there (nothing in it was changed)");
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    const int error = errno;
    throw std::runtime_error("prefs: the data folder '" + folder.string() +
                             "' cannot be written (" + std::strerror(error) +
                             "); the store keeps its file and its log there, so nothing was "
                             "opened or changed");
  }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view may carry one.
  const char* data = text.data() ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return sqlite3_bind_int64(statement, index, *i);
  if (const auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *f);
  return BindText(statement, index, std::get<std::string>(value));
}

}  // namespace

PrefsDatabase::PrefsDatabase(const fs::path& file, Entries& loaded, bool background)
    : file_(file), background_(background) {
  try {
    OpenOrRecover(loaded);
  } catch (...) {
    Close();
    throw;
  }
}

PrefsDatabase::~PrefsDatabase() {
  Close();
}

void PrefsDatabase::OpenOrRecover(Entries& loaded) {
  CheckPlace(file_);
  std::string damage;
  try {
    Open(loaded);
    return;
  } catch (const Damaged& e) {
    damage = e.what();
  }
  Close();
  loaded.clear();
  fs::path aside = MoveAside(file_);
  log::Warn("prefs: moved damaged store '" + file_.string() + "' aside to '" + aside.string() +
            "' (" + damage + "); starting a fresh store");
  try {
    Open(loaded);
  } catch (const Damaged& e) {
    throw std::runtime_error("prefs: fresh store '" + file_.string() + "' is damaged: " + e.what());
  }
}

void PrefsDatabase::Open(Entries& loaded) {
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, file_, "open");
  SetLockWait(db_, kOpenWait);
  // The checks only read, and closing must not fold a log into a file that fails them, so a file
  // that is not ours is moved aside exactly as it was found, log included.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const bool fresh = CheckFile(db_, file_);
  CheckWritable(db_, file_);
  if (fresh) CreateSchema(db_, file_);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Configure(db_, file_);
  LoadEntries(db_, file_, loaded);
  // Prepared once and reused by every write.
  upsert_ = Prepare(db_, file_, kUpsert, SQLITE_PREPARE_PERSISTENT).release();
  delete_ = Prepare(db_, file_, kDelete, SQLITE_PREPARE_PERSISTENT).release();
  deleteAll_ = Prepare(db_, file_, kDeleteAll, SQLITE_PREPARE_PERSISTENT).release();
  // A log that is new or empty gets its first page (and the flush that goes with it) now rather
  // than in the game's first write; with background checkpoints their helper writes it, off the
  // game's thread.
  if (!fresh && !background_) StartLogOver(db_);
  // Set after wal_autocheckpoint=0, which would otherwise replace it.
  sqlite3_wal_hook(db_, &PrefsDatabase::OnCommit, this);
  SetLockWait(db_, kWriteWait);
}

void PrefsDatabase::Close() {
  checkpointer_.reset();
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Closing the last connection folds the log into the file and removes it.
  sqlite3_close(db_);
  db_ = nullptr;
}

bool PrefsDatabase::Save(std::string_view key, const PrefValue& value) {
  int rc = BindText(upsert_, 1, key);
  if (rc == SQLITE_OK) rc = BindValue(upsert_, 2, value);
  return Run(upsert_, rc, "save", key);
}

bool PrefsDatabase::Delete(std::string_view key) {
  return Run(delete_, BindText(delete_, 1, key), "delete", key);
}

bool PrefsDatabase::DeleteAll() {
  return Run(deleteAll_, SQLITE_OK, "delete every entry", {});
}

// Steps one bound statement as its own transaction (autocommit) and makes it ready for reuse.
bool PrefsDatabase::Run(sqlite3_stmt* statement, int bound, std::string_view verb,
                        std::string_view key) {
  int rc = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
  bool done = rc == SQLITE_DONE;
  if (!done) {
    std::string what = std::string(verb) + (key.empty() ? "" : " '" + std::string(key) + "'");
    log::Error("prefs: could not " + what + " in '" + file_.string() + "': " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

void PrefsDatabase::Checkpoint() {
  if (checkpointer_)
    checkpointer_->Wake();
  else if (unfolded_ > 0 && RunPassiveCheckpoint(db_, file_))
    unfolded_ = 0;  // the log's restart page is no news to fold
}

void PrefsDatabase::StartBackgroundCheckpoints(int pages, std::chrono::milliseconds interval,
                                               int restartPages) {
  if (checkpointer_) return;
  try {
    checkpointer_ = std::make_unique<BackgroundCheckpointer>(file_, pages, interval, restartPages);
  } catch (const std::exception& e) {
    log::Warn(std::string("prefs: background checkpoints are off (") + e.what() +
              "); Checkpoint() runs them on the game thread");
    if (background_) StartLogOver(db_);  // what the helper would have done first
  }
}

int PrefsDatabase::OnCommit(void* self, sqlite3*, const char*, int walPages) {
  auto* database = static_cast<PrefsDatabase*>(self);
  ++database->unfolded_;
  if (database->checkpointer_) database->checkpointer_->OnCommit(walPages);
  return SQLITE_OK;
}

}  // namespace engine
