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

// Runs passive checkpoints, which never block the game's writes: when the log passes a number of
// pages, and otherwise every interval while there are new commits. Optional: nothing depends on
// it for correctness, and a build without threads checkpoints on the game thread instead.
class BackgroundCheckpointer {
 public:
  // Opens its own connection to `file`; throws std::runtime_error when it cannot.
  BackgroundCheckpointer(const std::filesystem::path& file, int pages,
                         std::chrono::milliseconds interval);
  // Stops the thread, letting a running checkpoint finish.
  ~BackgroundCheckpointer();
  BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
  BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

  // Game thread, after each commit: `walPages` is the log's length.
  void OnCommit(int walPages);
  // Game thread: checkpoint soon.
  void Wake();

 private:
  void Loop();

  std::filesystem::path file_;
  int pages_;
  std::chrono::milliseconds interval_;
  sqlite3* db_ = nullptr;
  std::atomic<std::uint64_t> commits_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// One passive checkpoint on `db`; true when the whole log reached the file, and then the log is
// started over too. Failures are logged as warnings: nothing is lost, the entries wait in the log
// for the next try.
bool RunPassiveCheckpoint(sqlite3* db, const std::filesystem::path& file);

// Once the whole log is in the file, the next write starts the log over from its beginning, and
// SQLite flushes the new log's header to the disk inside that write (a power cut could otherwise
// mix old and new pages). This makes that write now, off the game's frame path.
void StartLogOver(sqlite3* db);

}  // namespace engine
