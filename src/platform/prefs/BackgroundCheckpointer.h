// A helper thread with its own connection that folds a store's write-ahead log into its file.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Runs passive checkpoints, which never block the game's writes: when the log has grown by a number
// of pages, and otherwise every interval while there are new commits. It also keeps the game's
// writes from ever waiting on a flush: a write that finds the log wholly copied into the file
// starts it over, and must then flush the new log's header to the disk inside that write
// (milliseconds). A second connection of the helper holds a read snapshot of the log open (the
// pin), which keeps the game's connection from starting the log over, so its writes only ever
// append. The pin is moved forward before each checkpoint, to the log's end, so the checkpoint can
// copy everything. The log then grows for as long as the store is open, and is removed when it
// closes; past `restartPages` (thousands of levels' writes) the helper starts it over itself at the
// next quiet moment the game names (Wake, at a scene load), and a write made during that restart
// waits for its flush. Optional: nothing depends on it for correctness, and a build without threads
// checkpoints on the game thread instead.
class BackgroundCheckpointer {
 public:
  // Opens its own connections to `file`; throws std::runtime_error when it cannot.
  BackgroundCheckpointer(const std::filesystem::path& file, int pages,
                         std::chrono::milliseconds interval, int restartPages);
  // Stops the thread, letting a running checkpoint finish.
  ~BackgroundCheckpointer();
  BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
  BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

  // Game thread, after each commit: `walPages` is the log's length.
  void OnCommit(int walPages);
  // Game thread, at a quiet moment (a scene load): checkpoint soon, and start a long log over.
  void Wake();

 private:
  void Loop();
  void Pin();
  void Unpin();
  // One round: with new commits, the pin moved to the log's end and a passive checkpoint; when
  // `quiet` and the log is past `restartPages`, a restart of it. Returns the log's length in pages
  // once the whole of it is in the file (0 after a restart), else -1.
  int Fold(bool newCommits, bool quiet);

  std::filesystem::path file_;
  int pages_;
  std::chrono::milliseconds interval_;
  int restartPages_;
  sqlite3* db_ = nullptr;   // runs the checkpoints
  sqlite3* pin_ = nullptr;  // holds the read snapshot
  bool pinned_ = false;
  std::atomic<std::uint64_t> commits_{0};
  std::atomic<int> foldedPages_{0};  // the log's length when it was last wholly in the file
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool quiet_ = false;  // the game named a quiet moment, and a long log waits for one
  bool stop_ = false;
  std::thread thread_;
};

// One passive checkpoint on `db`; true when the whole log reached the file, and then the log is
// started over too. Failures are logged as warnings: nothing is lost, the entries wait in the log
// for the next try.
bool RunPassiveCheckpoint(sqlite3* db, const std::filesystem::path& file);

// Once the whole log is in the file, the next write starts the log over from its beginning, and
// SQLite flushes the new log's header to the disk inside that write (a power cut could otherwise
// mix old and new pages). This makes that write now. `locked`, when given, runs once the write
// lock is held, before the write. False when the lock could not be taken.
bool StartLogOver(sqlite3* db, void (*locked)(void*) = nullptr, void* context = nullptr);

}  // namespace engine
