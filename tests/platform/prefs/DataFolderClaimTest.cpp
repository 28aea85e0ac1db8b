// One running copy per data folder: a second claim is refused with the holder named, and the claim
// goes with its process however that ends.
#include "platform/prefs/DataFolderClaim.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A child process that holds the claim on `folder` until it is killed.
pid_t HoldInAnotherProcess(const fs::path& folder) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    char ok = 0;
    try {
      new DataFolderClaim(folder);  // kept until the process dies
      ok = 1;
    } catch (...) {
    }
    if (write(ready[1], &ok, 1) != 1 || !ok) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char ok = 0;
  const bool told = read(ready[0], &ok, 1) == 1 && ok == 1;
  close(ready[0]);
  return told ? child : -1;
}

std::optional<DataFolderInUse> Refusal(const fs::path& folder) {
  try {
    DataFolderClaim claim(folder);
  } catch (const DataFolderInUse& e) {
    return e;
  }
  return std::nullopt;
}

TEST(DataFolderClaim, ASecondProcessIsRefusedUntilTheFirstEndsEvenByAKill) {
  testing_support::TempFolder dir;
  const pid_t holder = HoldInAnotherProcess(dir.path());
  ASSERT_GT(holder, 0);
  const auto refused = Refusal(dir.path());
  ASSERT_TRUE(refused.has_value()) << "claimed a folder another process holds";
  EXPECT_EQ(refused->holder(), holder);
  EXPECT_THAT(refused->what(), HasSubstr("already running on this data folder"));
  EXPECT_THAT(refused->what(), HasSubstr("'" + dir.path().string() + "'"));
  EXPECT_THAT(refused->what(), HasSubstr("process " + std::to_string(holder)));

  // A killed holder runs no clean-up, and the folder is free all the same.
  ASSERT_EQ(kill(holder, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  EXPECT_NO_THROW(DataFolderClaim claim(dir.path()));
}

TEST(DataFolderClaim, IsHeldForTheClaimsLifeInThisProcessToo) {
  testing_support::TempFolder dir;
  {
    DataFolderClaim claim(dir.path());
    const auto refused = Refusal(dir.path());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->holder(), getpid());
  }
  EXPECT_FALSE(Refusal(dir.path()).has_value());
  EXPECT_TRUE(fs::exists(dir / DataFolderClaim::kFileName));  // left for the next claim
}

// Root writes into read-only folders, so only another user can meet one.
TEST(DataFolderClaim, AReadOnlyFolderIsAClearError) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root, who can write into a read-only folder: nothing to test";
  testing_support::TempFolder dir;
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  try {
    DataFolderClaim claim(dir.path());
    ADD_FAILURE() << "claimed a folder it cannot write";
  } catch (const DataFolderInUse&) {
    ADD_FAILURE() << "took a read-only folder for one in use";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("the data folder '" + dir.path().string() + "' cannot be written"));
  }
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace engine
