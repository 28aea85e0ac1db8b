// One running copy per data folder: an advisory lock on a file in the folder, held for as long as
// the claim lives.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine {

// Another process holds the claim on the folder.
class DataFolderInUse : public std::runtime_error {
 public:
  DataFolderInUse(const std::filesystem::path& folder, long holder);
  // The holder's process id as it wrote it into the lock file; 0 when unknown.
  long holder() const { return holder_; }

 private:
  long holder_;
};

// Claims a data folder so that two copies of a program never write its store at once. The lock
// (flock on "<folder>/veltrane.lock") belongs to the open file: the system drops it when the
// claim is destroyed or the process ends in any way, so a crash never leaves the folder claimed.
// The lock file stays in place and only tells who holds it (the holder's process id); removing it
// on exit would let a third copy lock a new file while a second still waits on the old one.
// A second claim fails at once instead of waiting: a copy that waited would look hung, and
// whoever starts it can start it again once the first has quit.
class DataFolderClaim {
 public:
  static constexpr const char* kFileName = "veltrane.lock";

  // Claims `folder`, which must exist. Throws DataFolderInUse when another claim holds it (also
  // one in this process), and std::runtime_error naming the folder and the reason when the lock
  // file cannot be opened (a folder that cannot be written); nothing in the folder changes then.
  explicit DataFolderClaim(const std::filesystem::path& folder);
  ~DataFolderClaim();
  DataFolderClaim(const DataFolderClaim&) = delete;
  DataFolderClaim& operator=(const DataFolderClaim&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace engine
