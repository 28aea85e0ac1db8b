// The preference store on a real SQLite file in a temporary folder.
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using log::Level;
using ::testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Tests the store mostly by writing through one instance, closing it at the end of its scope and
// opening another on the same folder, so that the values checked have passed through the disk.
// Helpers look behind the store's back: one snapshots the folder's bytes, one opens a copy without
// the log, one reads the log header, and others build files with raw SQL or bytes. Where log
// messages matter, a log::Capture is created before the step that should or should not log.
std::string Key(int i) {
  return "k" + std::to_string(i);
}

// Every file in `folder` by name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// How many of k0..k<count-1> the database file holds on its own, without its write-ahead log.
int KeysInFileAlone(const fs::path& folder, int count) {
  TempFolder copy;
  // Only the main file is copied. Entries that still sit in the "-wal" log stay behind, so the
  // store opened on the copy does not find them and they are not counted.
  fs::copy_file(folder / PreferenceStore::kFileName, copy / PreferenceStore::kFileName);
  PreferenceStore store(copy.path());
  int found = 0;
  for (int i = 0; i < count; ++i) found += store.HasKey(Key(i));
  return found;
}

void RawSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates the file if it is absent. A failed ASSERT returns from this function
  // only, and the caller carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Caps the size this process may grow files to, so writes past it fail as on a full disk.
class FileSizeCap {
 public:
  // The limit holds for the whole process, not just for the store's files, so keep the object's
  // scope as short as the write that should fail.
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);  // fail the write instead of killing the process
    rlimit cap = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again in the destructor.
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() {
    // The limit is lifted before the old signal handler returns. In the other order, a write in
    // between could hit the cap and kill the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

class PrefsStore : public ::testing::Test {
 protected:
  // Stores are locals of the test bodies, so they are closed before the fixture removes this
  // folder.
  TempFolder dir;
};

TEST_F(PrefsStore, EveryTypeSurvivesReopen) {
  // Used below both as a key and as a value: pasted into an SQL text, its quote would end the
  // literal and the rest would run as a statement.
  const std::string sqlish = "x'); DROP TABLE prefs; --";
  // The length is given because construction from a plain C string would stop at the NUL and keep
  // just "a".
  const std::string withNul("a\0b", 3);
  {
    PreferenceStore store(dir.path());
    store.SetInt("int", -42);
    store.SetInt("int.max", INT_MAX);
    store.SetInt("int.min", INT_MIN);
    store.SetInt64("int64", INT64_MIN);
    store.SetFloat("float", 0.1f);
    store.SetFloat("float.max", FLT_MAX);
    store.SetFloat("float.denormal", FLT_TRUE_MIN);
    // A default string_view has a null data pointer. The entry must still be stored as an empty
    // string and not as a missing one, which HasKey and the "absent" default tell apart below.
    store.SetString("empty", std::string_view{});
    store.SetString("unicode", "Grüße, 世界");
    store.SetString("nul", withNul);
    store.SetString(sqlish, sqlish);
    store.SetInt("changed", 1);
    store.SetInt("changed", 2);
  }
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.GetInt("int"), -42);
  EXPECT_EQ(store.GetInt("int.max"), INT_MAX);
  EXPECT_EQ(store.GetInt("int.min"), INT_MIN);
  EXPECT_EQ(store.GetInt64("int64"), INT64_MIN);
  EXPECT_EQ(store.GetFloat("float"), 0.1f);
  EXPECT_EQ(store.GetFloat("float.max"), FLT_MAX);
  EXPECT_EQ(store.GetFloat("float.denormal"), FLT_TRUE_MIN);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "absent"), "");
  EXPECT_EQ(store.GetString("unicode"), "Grüße, 世界");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString(sqlish), sqlish);
  EXPECT_EQ(store.GetInt("changed"), 2);
}

TEST_F(PrefsStore, DeletesLastAcrossReopen) {
  {
    PreferenceStore store(dir.path());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.f);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting a key that does not exist must pass quietly; an exception would fail the test here.
    store.DeleteKey("never set");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
  }
  {
    PreferenceStore store(dir.path());
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    // The effect is checked twice: at once in this store, and in a new one below to show that it
    // reached the disk.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
  }
  PreferenceStore store(dir.path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
}

// What each typed getter reads after a set-up, with -1, -1.f and "def" as the defaults.
TEST_F(PrefsStore, KeyHoldsOneTypeAndOtherTypesReadAsDefault) {
  // The text in `what` also serves as the key, so all cases share one store and each text has to
  // be unique.
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&, const std::string&)> set;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // The case beyond int range stores 2^40, or 1099511627776. Cut to 32 bits that would read as 0,
  // so getting -1 shows that GetInt falls back to the default instead of truncating. In the two
  // "replaced" cases the second setter takes the key over, and the first type then reads as its
  // default.
  const Case cases[] = {
      {"absent", [](auto&, auto&) {}, -1, -1.f, "def"},
      {"int", [](auto& s, auto& k) { s.SetInt(k, 5); }, 5, -1.f, "def"},
      {"float", [](auto& s, auto& k) { s.SetFloat(k, 5.5f); }, -1, 5.5f, "def"},
      {"string", [](auto& s, auto& k) { s.SetString(k, "five"); }, -1, -1.f, "five"},
      {"int beyond int range", [](auto& s, auto& k) { s.SetInt64(k, 1LL << 40); }, -1, -1.f, "def"},
      {"int replaced by string",
       [](auto& s, auto& k) {
         s.SetInt(k, 5);
         s.SetString(k, "five");
       },
       -1, -1.f, "five"},
      {"string replaced by float",
       [](auto& s, auto& k) {
         s.SetString(k, "five");
         s.SetFloat(k, 5.5f);
       },
       -1, 5.5f, "def"},
  };
  auto expectAll = [&](const PreferenceStore& store, const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + when);
      EXPECT_EQ(store.GetInt(c.what, -1), c.asInt);
      EXPECT_EQ(store.GetFloat(c.what, -1.f), c.asFloat);
      EXPECT_EQ(store.GetString(c.what, "def"), c.asString);
    }
  };
  {
    PreferenceStore store(dir.path());
    for (const Case& c : cases) c.set(store, c.what);
    expectAll(store, "as set");
  }
  // The temporary store lives until the end of this statement, so it is closed before the next one
  // opens the folder.
  expectAll(PreferenceStore(dir.path()), "after reopen");
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetFloat("absent"), 0.f);
  EXPECT_EQ(store.GetString("absent"), "");
}

TEST_F(PrefsStore, RejectsEmptyKeysAndNonFiniteFloats) {
  {
    PreferenceStore store(dir.path());
    store.SetFloat("volume", 0.5f);
    // Each bad value must throw an error that names the key, and must leave the earlier 0.5 in
    // place, both in memory and, as the reopening at the end shows, on disk.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
      SCOPED_TRACE(bad);
      try {
        store.SetFloat("volume", bad);
        ADD_FAILURE() << "accepted a non-finite float";
      } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("'volume'"));
      }
    }
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_THROW(store.SetInt("", 1), std::invalid_argument);
    EXPECT_THROW(store.SetFloat("", 1.f), std::invalid_argument);
    EXPECT_THROW(store.SetString("", "x"), std::invalid_argument);
    // Only setters reject the empty key. Lookups treat it as a key that is not there and give
    // false or the default.
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_EQ(store.GetInt("", 7), 7);
  }
  EXPECT_EQ(PreferenceStore(dir.path()).GetFloat("volume"), 0.5f);
}

// Each case builds one unusable store in an emptied folder. Opening it must then give a working
// empty store, keep the old files under a new common name, and log the move once with both paths.
TEST_F(PrefsStore, DamagedStoreIsMovedAsideAndAFreshOneUsed) {
  const fs::path db = dir / PreferenceStore::kFileName;
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"not a database",
       [&] {
         WriteFile(db, std::string(3000, '#') + "not a database");
         // `fs::path(db) += "-wal"` appends to a temporary copy, so `db` itself stays unchanged;
         // unlike `/`, `+=` adds no separator.
         WriteFile(fs::path(db) += "-wal", "a stray log");
       }},
      {"damaged file beside the log and index of a copy that was killed",
       [&] {
         pid_t child = fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
           // Dies without closing the store, as a killed copy does: its log and index stay.
           auto* store = new PreferenceStore(dir.path());
           for (int i = 0; i < 50; ++i) store->SetInt(Key(i), i);
           _exit(0);
         }
         int status = 0;
         ASSERT_EQ(waitpid(child, &status, 0), child);
         ASSERT_TRUE(fs::exists(fs::path(db) += "-wal"));
         ASSERT_TRUE(fs::exists(fs::path(db) += "-shm"));
         std::string bytes = ReadFile(db);
         bytes.replace(0, 16, "not SQLite here");  // the header's magic text
         WriteFile(db, bytes);
       }},
      {"damaged page",
       [&] {
         {
           PreferenceStore store(dir.path());
           // 300 values of 200 bytes make at least 60000 bytes, so the table needs many 4096-byte
           // pages. The size check below confirms that they reached the main file when the store
           // closed.
           for (int i = 0; i < 300; ++i) store.SetString(Key(i), std::string(200, 'v'));
         }
         std::string bytes = ReadFile(db);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // With 4096-byte pages this overwrites the second page and leaves the first, with the
         // file header and the schema, intact. The file still looks like a database until the
         // table is read.
         bytes.replace(4096, 4096, 4096, '\x5a');  // the table's root page
         WriteFile(db, bytes);
       }},
      {"foreign schema",
       [&] {
         // This is a perfectly valid database, so only a look at its tables shows that it is not a
         // preference store.
         RawSql(db,
                "CREATE TABLE scores(id INTEGER PRIMARY KEY, points); "
                "INSERT INTO scores VALUES(1, 99);");
       }},
      {"newer schema version",
       [&] {
         RawSql(db,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); "
                "PRAGMA user_version = 2;");
       }},
      {"endless view in the table's place",
       [&] {
         // The view has the expected name, columns and version, but its recursion has no end
         // condition. A load that read all rows of prefs without checking what prefs is would
         // never finish.
         RawSql(db,
                "CREATE VIEW prefs(key, value) AS WITH RECURSIVE n(i) AS "
                "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'k' || i, i FROM n; "
                "PRAGMA user_version = 1;");
       }},
      {"trigger beside the table",
       [&] {
         // The table and version match those of the other cases; only the extra objects differ.
         // Left in place, the trigger would add a row to `seen` with each new preference.
         RawSql(
             db,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
             "CREATE TABLE seen(key); PRAGMA user_version = 1; "
             "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO seen VALUES(new.key); END;");
       }},
      {"index on an unknown function",
       [&] {
         // With writable_schema on, the index text goes straight into the schema table. A normal
         // CREATE INDEX would be refused because the function does not exist.
         RawSql(db,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                "PRAGMA user_version = 1; PRAGMA writable_schema = ON; "
                "INSERT INTO sqlite_master VALUES('index', 'i', 'prefs', 0, "
                "'CREATE INDEX i ON prefs(nosuchfunction(value))');");
       }},
      {"unknown collation",
       [&] {
         // The table is created normally first and its stored text is swapped afterwards, since
         // CREATE TABLE would refuse the unknown collation. The trouble shows only when a later
         // connection parses the schema.
         RawSql(db,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                "PRAGMA user_version = 1; PRAGMA writable_schema = ON; "
                "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL "
                "COLLATE nosuchorder, value) WITHOUT ROWID';");
       }},
      {"unsupported file format",
       [&] {
         RawSql(db,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                "PRAGMA user_version = 1;");
         std::string bytes = ReadFile(db);
         // The format number is a four-byte big-endian value at offset 44, so byte 47 is its
         // lowest byte and the number becomes 9.
         bytes[47] = 9;  // the header's schema format number: SQLite knows 1 to 4
         WriteFile(db, bytes);
       }},
      {"lengths that exhaust SQLite's memory (a fuzzed file)",
       [&] {
         fs::copy_file(VELTRANE_TEST_DATA_DIR "/prefs/claims-too-much-memory.db", db,
                       fs::copy_options::overwrite_existing);
       }},
      {"file format that SQLite reads but cannot write",
       [&] {
         RawSql(db,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                "PRAGMA user_version = 1;");
         std::string bytes = ReadFile(db);
         bytes[18] = 3;  // the header's write version: SQLite writes 1 and 2
         WriteFile(db, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files moved aside by the previous case must go, or the search below could pick one of them.
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    c.make();
    // Taken after the damage is done and before the store touches anything, as the reference for
    // the comparison below. The capture also starts only now, so messages from stores opened
    // inside make() do not count.
    const auto before = Files(dir.path());
    log::Capture capture;
    {
      PreferenceStore store(dir.path());
      // Some cases had stored k0 before the damage, so finding it here would mean that old content
      // leaked into the fresh store.
      EXPECT_FALSE(store.HasKey(Key(0)));
      store.SetInt("after", 1);
    }
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      // A moved log also starts with "prefs.db.corrupt-", so names with a side suffix are skipped
      // to find the moved main file.
      bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with("prefs.db.corrupt-") && !side) aside = entry.path();
    }
    ASSERT_FALSE(aside.empty()) << "nothing was moved aside";
    // Nothing of the old store stays beside the new one: a stray log would be replayed into it.
    for (const char* side : {"-wal", "-shm", "-journal"})
      EXPECT_FALSE(fs::exists(fs::path(db) += side)) << side << " left beside the fresh store";
    for (const auto& [name, bytes] : before) {
      // The move keeps each suffix: "prefs.db-wal" without its first 8 characters is "-wal", which
      // is added to the new name, while "prefs.db" leaves nothing and gives the moved main file
      // itself.
      fs::path moved = fs::path(aside) += name.substr(std::string("prefs.db").size());
      // The -shm index is rebuilt from the log by whoever reads it, so only its move is checked.
      if (name.ends_with("-shm"))
        EXPECT_TRUE(fs::exists(moved)) << name << " was not moved to " << moved;
      else
        EXPECT_TRUE(ReadFile(moved) == bytes) << name << " was not kept as " << moved;
    }
    EXPECT_TRUE(capture.Contains("'" + db.string() + "'", Level::Warn));
    EXPECT_TRUE(capture.Contains("'" + aside.string() + "'", Level::Warn));
    // This further opening must accept the fresh store as it is. Had it been moved aside too,
    // "after" would be lost and the count below would be 2.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("after"), 1);
    EXPECT_EQ(capture.Count("moved damaged store"), 1u);
  }
}

TEST_F(PrefsStore, StoreThatCannotBeOpenedIsAClearErrorAndKept) {
  // A folder takes the place of the store file. The file inside it shows afterwards whether
  // anything was removed or replaced.
  fs::create_directory(dir / PreferenceStore::kFileName);
  WriteFile(dir / PreferenceStore::kFileName / "kept", "y");
  WriteFile(dir / "file", "x");
  struct Case {
    fs::path folder;
    std::string message;
  };
  const Case cases[] = {
      {dir.path(),
       "'" + (dir / PreferenceStore::kFileName).string() + "' is a folder, not a store file"},
      {dir / "file", "'" + (dir / "file").string() + "'"},  // the store's folder is a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      PreferenceStore store(c.folder);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
  EXPECT_EQ(ReadFile(dir / PreferenceStore::kFileName / "kept"), "y");
  EXPECT_EQ(ReadFile(dir / "file"), "x");
  // Only the folder and the file made above may exist, so the failed openings neither created a
  // file here nor renamed one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// Root writes into read-only folders, so only another user can meet one.
TEST_F(PrefsStore, ReadOnlyDataFolderIsAClearErrorAndKept) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, who can write into a read-only folder: nothing to test";
  {
    PreferenceStore store(dir.path());
    store.SetInt("kept", 7);
  }
  const auto before = Files(dir.path());
  fs::permissions(dir.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    PreferenceStore store(dir.path());
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("the data folder '" + dir.path().string() + "' cannot be written"));
  }
  // Write permission has to come back before the store is reopened, and before the fixture can
  // delete the folder's contents.
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Files(dir.path()), before);
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("kept"), 7);
}

TEST_F(PrefsStore, FailedSaveIsLoggedKeptInMemoryAndRetried) {
  // 1048576 bytes, sixteen times the 65536 bytes that the cap below allows.
  const std::string big(1 << 20, 'b');
  {
    PreferenceStore store(dir.path());
    store.SetInt("kept", 7);
    log::Capture capture;
    {
      FileSizeCap cap(64 * 1024);  // far below what the big value needs in the log
      store.SetString("big", big);
    }
    EXPECT_TRUE(capture.Contains("'big'", Level::Error));
    EXPECT_TRUE(capture.Contains(store.File().string(), Level::Error));
    // The new value is readable although it could not be saved: SetString logs the failure and
    // does not throw.
    EXPECT_EQ(store.GetStringView("big"), big);
    // The value equals the one already in memory, yet it must be written now. A store that skipped
    // unchanged values without noting the failed save would lose it at the reopening below.
    store.SetString("big", big);
  }
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.GetInt("kept"), 7);
  EXPECT_EQ(store.GetStringView("big"), big);
}

// More writes than SQLite's automatic checkpoint would let through (1000 pages).
constexpr int kManyWrites = 1500;

TEST_F(PrefsStore, WritesReachTheFileItselfOnlyAtACheckpoint) {
  PreferenceStore store(dir.path());
  for (int i = 0; i < kManyWrites; ++i) store.SetInt(Key(i), i);
  // A zero shows that no checkpoint ran by itself, although the writes are still readable through
  // the open store.
  EXPECT_EQ(KeysInFileAlone(dir.path(), kManyWrites), 0);
  store.Checkpoint();
  EXPECT_EQ(KeysInFileAlone(dir.path(), kManyWrites), kManyWrites);
}

TEST_F(PrefsStore, BackgroundCheckpointerFoldsTheLogWithoutFailingWrites) {
  log::Capture capture;
  PreferenceStore store(dir.path(), {.backgroundCheckpoints = true,
                                     .checkpointPages = 32,
                                     .checkpointInterval = std::chrono::milliseconds(10)});
  for (int i = 0; i < kManyWrites; ++i) store.SetInt(Key(i), i);
  // Waits for the helper to catch up; the deadline only keeps a broken helper from hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Each pass copies the file and opens a store on the copy, so the loop sees just what the helper
  // has already folded in.
  while (KeysInFileAlone(dir.path(), kManyWrites) < kManyWrites &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Counted again because the loop also ends at the deadline.
  EXPECT_EQ(KeysInFileAlone(dir.path(), kManyWrites), kManyWrites);
  EXPECT_FALSE(capture.Contains("could not", Level::Error));
}

// The log header's salts, which change each time the log is started over; 0 before it has one.
uint64_t LogSalts(const fs::path& folder) {
  const std::string log = ReadFile(folder / (std::string(PreferenceStore::kFileName) + "-wal"));
  // The log header is 32 bytes long; a shorter log has no complete one yet.
  if (log.size() < 32) return 0;
  uint64_t salts = 0;
  // Joins the two four-byte salts at offsets 16 to 23 into one number, first byte highest: 0x01
  // then 0x02 gives 0x0102. Without the cast, a byte from 0x80 up could be sign-extended and
  // overwrite the higher bits with ones.
  for (size_t i = 16; i < 24; ++i) salts = salts << 8 | static_cast<unsigned char>(log[i]);
  return salts;
}

// The condition is asked once more after the loop, so the result is right at the deadline too. It
// therefore runs again after a success and must be harmless to repeat.
template <class F>
bool WaitUntil(F done) {
  // The deadline only keeps a broken helper from hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}

// A write that found the log wholly folded would start it over and wait on a flush of the disk;
// the helper's read snapshot keeps the game's writes appending, however often it folds the log,
// until the log passes its restart length and the game names a quiet moment.
TEST_F(PrefsStore, BackgroundWritesOnlyAppendUntilTheHelperStartsALongLogOver) {
  constexpr int kPages = 16, kRestart = 400;
  PreferenceStore store(dir.path(), {.backgroundCheckpoints = true,
                                     .checkpointPages = kPages,
                                     .checkpointInterval = std::chrono::milliseconds(5),
                                     .restartPages = kRestart});
  ASSERT_TRUE(WaitUntil([&] { return LogSalts(dir.path()) != 0; }));  // the helper's first page
  const uint64_t salts = LogSalts(dir.path());
  int written = 0;
  // Writes 200 entries, half the restart length, so that the log should not be started over yet.
  // The short pause after every sixteenth write gives the helper time to fold while writes are
  // still coming.
  for (; written < kRestart / 2; ++written) {
    store.SetInt(Key(written), written);
    if (written % kPages == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // All 200 keys being in the file alone proves that the log is wholly folded, the state in which
  // a plain SQLite writer would start it over.
  ASSERT_TRUE(WaitUntil([&] { return KeysInFileAlone(dir.path(), written) == written; }));
  store.SetInt(Key(written), written);  // the log is wholly folded now: this write only appends
  ++written;
  // Unchanged salts mean that the write went to the end of the same log.
  EXPECT_EQ(LogSalts(dir.path()), salts);

  // Goes on to 800 entries, well past the restart length of 400 pages.
  for (; written < kRestart * 2; ++written) store.SetInt(Key(written), written);
  // This call is the quiet moment. The helper acts on its own thread, so the changed salts are
  // waited for and not expected at once.
  store.Checkpoint();
  EXPECT_TRUE(WaitUntil([&] { return LogSalts(dir.path()) != salts; }))
      << "the helper did not start the long log over";
  store.SetInt("after", 1);
  // Opened while the first store is still in use, so it must find the entries from before the
  // restart in the file and "after" in the new log.
  PreferenceStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("after"), 1);
  for (int i = 0; i < written; ++i) ASSERT_EQ(reopened.GetInt(Key(i), -1), i) << Key(i);
}

}  // namespace
}  // namespace engine
