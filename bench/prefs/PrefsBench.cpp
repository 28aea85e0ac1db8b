// Preference store costs: a durable write (median, p99, worst) with the checkpoints a game runs
// between them counted in, beside the same write through raw SQLite in WAL mode with its own
// automatic checkpoints; the worst pause a write or a checkpoint puts on the frame path over a long
// run; a same-thread checkpoint; a read from memory. Every write is read back at the end.
#include "platform/prefs/PreferenceStore.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The game checkpoints at each scene load; a level has a few writes, so this is many levels' worth.
constexpr int kWritesPerCheckpoint = 1000;
// Latency samples kept per run; enough for a p99 without growing during the timed loop.
constexpr size_t kMaxSamples = 1 << 20;

// The log header's salts, which change each time the log is started over.
uint64_t LogSalts(const std::filesystem::path& folder) {
  std::ifstream in(folder / "prefs.db-wal", std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  uint64_t salts = 0;
  for (size_t i = 16; i < 24; ++i) salts = salts << 8 | header[i];
  return salts;
}

// The write-ahead log's length in pages of 4 KiB (each page in the log carries a 24-byte header).
double LogPages(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(folder / "prefs.db-wal", ec);
  return ec || bytes < 32 ? 0 : static_cast<double>(bytes - 32) / (4096 + 24);
}

// The store opens at boot, before the scenes load, and its helper writes the log's first page
// (with a flush) while the boot goes on; the game's first write comes a level later.
void WaitForBoot() {
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

class Latencies {
 public:
  explicit Latencies(benchmark::State& state) {
    micros_.reserve(std::min<size_t>(state.max_iterations, kMaxSamples));
  }
  void Add(double us) {
    if (micros_.size() < micros_.capacity()) micros_.push_back(us);
    worst_ = std::max(worst_, us);
  }
  // p50, p99 and the worst of the writes, in µs.
  void Report(benchmark::State& state, const char* prefix) {
    if (micros_.empty()) return;
    auto at = [&](size_t percent) {
      auto it = micros_.begin() + static_cast<long>(micros_.size() * percent / 100);
      std::nth_element(micros_.begin(), it, micros_.end());
      return *it;
    };
    state.counters[std::string(prefix) + "p50_us"] = at(50);
    state.counters[std::string(prefix) + "p99_us"] = at(99);
    state.counters[std::string(prefix) + "max_us"] = worst_;
  }
  double worst() const { return worst_; }

 private:
  std::vector<double> micros_;
  double worst_ = 0;
};

// SetInt with a new value each time: one committed transaction per call, and every thousandth
// write a Checkpoint(), as a scene load runs one. Both are timed: the mean is the real cost of a
// write, checkpoints included; writes and checkpoints are also reported apart.
void BM_PrefsSetInt(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  testing_support::TempFolder dir;
  int value = 0;
  {
    PreferenceStore store(dir.path(), {.backgroundCheckpoints = background});
    Latencies writes(state);
    double worstCheckpoint = 0;
    for (auto _ : state) {
      auto start = Clock::now();
      store.SetInt("coins", ++value);
      writes.Add(MicrosSince(start));
      if (value % kWritesPerCheckpoint == 0) {
        start = Clock::now();
        store.Checkpoint();
        worstCheckpoint = std::max(worstCheckpoint, MicrosSince(start));
      }
    }
    writes.Report(state, "");
    state.counters["checkpoint_max_us"] = worstCheckpoint;
    state.counters["frame_path_max_us"] = std::max(worstCheckpoint, writes.worst());
  }
  if (PreferenceStore(dir.path()).GetInt("coins") != value)
    state.SkipWithError("the last write did not reach the store");
  state.SetLabel(background ? "background checkpoints" : "checkpoint every 1000 writes");
}
BENCHMARK(BM_PrefsSetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The peer: the same table and upsert straight through SQLite in WAL mode, synchronous=NORMAL,
// one transaction per write, with SQLite's automatic checkpoints (every 1000 log pages, inside
// whichever write crosses the line).
void BM_RawSqliteWalWrite(benchmark::State& state) {
  testing_support::TempFolder dir;
  const std::string file = (dir.path() / "raw.db").string();
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  Latencies writes(state);
  int64_t value = 0;
  bool failed = false;
  for (auto _ : state) {
    const auto start = Clock::now();
    sqlite3_bind_text(upsert, 1, "coins", 5, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, ++value);
    failed |= sqlite3_step(upsert) != SQLITE_DONE;
    sqlite3_reset(upsert);
    writes.Add(MicrosSince(start));
  }
  writes.Report(state, "");
  sqlite3_finalize(upsert);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &read, nullptr);
  if (failed || sqlite3_step(read) != SQLITE_ROW || sqlite3_column_int64(read, 0) != value)
    state.SkipWithError("a raw write failed");
  sqlite3_finalize(read);
  sqlite3_close(db);
  state.SetLabel("autocheckpoint at 1000 pages");
}
BENCHMARK(BM_RawSqliteWalWrite)->Unit(benchmark::kMicrosecond);

// A long run of game frames, as the desktop game runs its store (background checkpoints). Frames
// are paced, a quarter of a millisecond each (a real frame is 16.7 ms), with one write every few
// frames to one of a few hundred keys: over a thousand writes a second, where a game writes a few
// times a level. A scene load's Checkpoint() every 600 frames. Reports the longest any frame spent
// in the store, writes and checkpoints alike, and the log's length at the end (the run stays below
// the length at which the helper starts the log over: BM_PrefsLogRestart times the writes around
// that). BM_PrefsSetInt/1 is the unpaced stress case.
void BM_PrefsFramePath(benchmark::State& state) {
  constexpr int kFrames = 24000;
  constexpr auto kFrameTime = std::chrono::microseconds(250);
  constexpr int kFramesPerWrite = 3;
  constexpr int kFramesPerSceneLoad = 600;
  constexpr int kKeys = 300;
  testing_support::TempFolder dir;
  std::vector<std::string> keys;
  for (int key = 0; key < kKeys; ++key) keys.push_back("level." + std::to_string(key));
  std::vector<int> last(kKeys, -1);
  double worstWrite = 0, worstCheckpoint = 0;
  int worstFrame = -1;
  double logPages = 0;
  for (auto _ : state) {
    PreferenceStore store(dir.path(), {.backgroundCheckpoints = true});
    WaitForBoot();
    auto frameStart = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame, frameStart += kFrameTime) {
      std::this_thread::sleep_until(frameStart);
      if (frame % kFramesPerWrite == 0) {
        const int key = (frame / kFramesPerWrite) * 7 % kKeys;
        const auto start = Clock::now();
        store.SetInt(keys[key], frame);
        const double took = MicrosSince(start);
        if (took > worstWrite) {
          worstWrite = took;
          worstFrame = frame;
        }
        last[key] = frame;
      }
      if (frame % kFramesPerSceneLoad == 0) {
        const auto start = Clock::now();
        store.Checkpoint();
        worstCheckpoint = std::max(worstCheckpoint, MicrosSince(start));
      }
    }
    logPages = LogPages(dir.path());
  }
  PreferenceStore reopened(dir.path());
  for (int key = 0; key < kKeys; ++key)
    if (last[key] >= 0 && reopened.GetInt(keys[key], -1) != last[key]) {
      state.SkipWithError("a write did not reach the store");
      return;
    }
  state.counters["write_max_us"] = worstWrite;
  state.counters["write_max_frame"] = worstFrame;
  state.counters["checkpoint_max_us"] = worstCheckpoint;
  state.counters["frame_path_max_us"] = std::max(worstWrite, worstCheckpoint);
  state.counters["writes"] = static_cast<double>(kFrames / kFramesPerWrite);
  state.counters["log_pages"] = logPages;
  if (logPages >= PreferenceStoreOptions{}.restartPages)
    state.SkipWithError("the log reached its restart length: this run is not the steady case");
}
BENCHMARK(BM_PrefsFramePath)->Unit(benchmark::kMillisecond)->Iterations(1);

// Writes through the one moment the helper starts a long log over: the log is filled past its
// restart length (lowered here to 2000 pages), a scene load's Checkpoint() names the quiet moment,
// and writes go on at once, one every 5 ms (far more often than a game writes) for a second.
// Reports the longest of those writes (the restart's flush, when a write meets it) and of the
// writes before.
void BM_PrefsLogRestart(benchmark::State& state) {
  testing_support::TempFolder dir;
  double before = 0, after = 0;
  int value = 0;
  for (auto _ : state) {
    PreferenceStore store(dir.path(), {.backgroundCheckpoints = true, .restartPages = 2000});
    WaitForBoot();
    while (LogPages(dir.path()) < 2200) {
      const auto start = Clock::now();
      store.SetInt("coins", ++value);
      before = std::max(before, MicrosSince(start));
    }
    const uint64_t salts = LogSalts(dir.path());
    store.Checkpoint();
    const auto until = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < until) {
      const auto start = Clock::now();
      store.SetInt("coins", ++value);
      after = std::max(after, MicrosSince(start));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (LogSalts(dir.path()) == salts) state.SkipWithError("the helper did not start the log over");
  }
  if (PreferenceStore(dir.path()).GetInt("coins") != value)
    state.SkipWithError("the last write did not reach the store");
  state.counters["write_max_us"] = after;
  state.counters["write_max_before_us"] = before;
}
BENCHMARK(BM_PrefsLogRestart)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pause a same-thread Checkpoint() adds to a scene load after 1000 writes (the browser build's
// way, where there is no helper thread).
void BM_PrefsCheckpoint(benchmark::State& state) {
  testing_support::TempFolder dir;
  PreferenceStore store(dir.path());
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWritesPerCheckpoint; ++i) store.SetInt("coins", ++value);
    const auto start = Clock::now();
    store.Checkpoint();
    state.SetIterationTime(MicrosSince(start) / 1e6);
  }
  if (store.GetInt("coins") != value) state.SkipWithError("the writes were lost");
}
BENCHMARK(BM_PrefsCheckpoint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// GetInt of a present key among a few hundred entries.
void BM_PrefsGetInt(benchmark::State& state) {
  testing_support::TempFolder dir;
  PreferenceStore store(dir.path());
  for (int i = 0; i < 300; ++i) store.SetInt("level." + std::to_string(i), i);
  store.SetInt("coins", 1234);
  int64_t sum = 0;
  for (auto _ : state) {
    const int v = store.GetInt("coins");
    benchmark::DoNotOptimize(v);
    sum += v;
  }
  if (sum != 1234 * static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the read did not find the value");
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
}  // namespace engine
