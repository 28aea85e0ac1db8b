// A writer process killed mid-loop loses none of the writes it saw committed.
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace engine {
namespace {

// Forks a writer that stores numbered keys and reports each index over a pipe, kills it with
// SIGKILL, then reopens the folder and looks up every reported key. An index enters the pipe only
// after SetInt returned, so each one the parent reads must be in the store. The whole run is done
// twice, with and without background checkpoints.
constexpr std::int32_t kReportsBeforeKill = 300;

std::string Key(std::int32_t i) {
  std::string key = std::to_string(i);
  return key.insert(0, 1, 'k');
}

bool ReadIndex(int fd, std::int32_t& index) {
  char* into = reinterpret_cast<char*>(&index);
  size_t got = 0;
  while (got < sizeof index) {
    // A pipe may hand over fewer bytes than asked for, so the parts are gathered until the index
    // is whole; 0 means end of file and ends the reading.
    ssize_t n = read(fd, into + got, sizeof index - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The child: writes k<i> = i and reports each i once SetInt returned. Ends only when killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, bool background, int fd) {
  try {
    PreferenceStore store(folder, {.backgroundCheckpoints = background,
                                   .checkpointPages = 16,
                                   .checkpointInterval = std::chrono::milliseconds(5)});
    for (std::int32_t i = 0;; ++i) {
      store.SetInt(Key(i), i);
      if (write(fd, &i, sizeof i) != sizeof i) _exit(2);
    }
  } catch (...) {
  }
  _exit(1);
}

TEST(PrefsCrash, KilledWriterLosesNothingItSawCommitted) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background checkpoints" : "checkpoints on the game thread");
    testing_support::TempFolder dir;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      WriteUntilKilled(dir.path(), background, report[1]);
    }
    // The parent has to drop its own write end, or the draining loop after the kill would never
    // see end of file.
    close(report[1]);
    std::int32_t last = -1;
    std::int32_t index;
    while (last < kReportsBeforeKill && ReadIndex(report[0], index)) last = index;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (ReadIndex(report[0], index)) last = index;
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    ASSERT_GE(last, kReportsBeforeKill);

    log::Capture capture;
    PreferenceStore store(dir.path());
    EXPECT_FALSE(capture.Contains("damaged", log::Level::Warn));
    int missing = 0;
    // An absent key reads as -1, which equals no index, so it counts as missing.
    for (std::int32_t i = 0; i <= last; ++i) missing += store.GetInt(Key(i), -1) != i;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
  }
}

}  // namespace
}  // namespace engine
