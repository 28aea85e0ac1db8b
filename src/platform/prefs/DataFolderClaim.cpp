// Claims a data folder with flock on its lock file.
#include "platform/prefs/DataFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string HolderText(const fs::path& folder, long holder) {
  std::string text =
      "another copy is already running on this data folder ('" + folder.string() + "'";
  if (holder > 0) text += ", process " + std::to_string(holder);
  return text + ")";
}

// The process id the holder wrote, or 0 while it has not (or the file holds something else).
long ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return end != text && pid > 0 ? pid : 0;
}

}  // namespace

DataFolderInUse::DataFolderInUse(const fs::path& folder, long holder)
    : std::runtime_error(HolderText(folder, holder)), holder_(holder) {}

DataFolderClaim::DataFolderClaim(const fs::path& folder) : folder_(folder) {
  const fs::path file = folder / kFileName;
  // Close-on-exec: a program this one starts (a browser for a link) must not inherit the lock and
  // keep the folder claimed after the game has quit.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const int error = errno;
    throw std::runtime_error("the data folder '" + folder.string() + "' cannot be written (" +
                             std::strerror(error) + " on '" + file.string() +
                             "'); nothing in it was changed");
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const long holder = ReadHolder(fd_);
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) throw DataFolderInUse(folder, holder);
    throw std::runtime_error("cannot lock '" + file.string() + "': " + std::strerror(error));
  }
  // Only informative, for the message a second copy gives: the lock holds without it.
  const std::string pid = std::to_string(getpid()) + "\n";
  [[maybe_unused]] const bool noted =
      ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) >= 0;
}

DataFolderClaim::~DataFolderClaim() {
  if (fd_ >= 0) close(fd_);  // drops the lock
}

}  // namespace engine
