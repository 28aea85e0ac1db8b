/*
 * Checks which addresses OpenURL accepts and how they reach the opener program. The launcher and
 * the program name are static settings of UrlOpener: the fixture installs a launcher that stores
 * each argument list and reports success, and TearDown resets both, so a test may replace either
 * one. The last test starts real processes to show that an address arrives as a single argument
 * with no shell in between.
 */
#include "platform/log/Log.h"
#include "platform/os/UrlOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>

namespace engine {
namespace {

// Records what would be started instead of opening a browser; restores the default after.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The launcher holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    UrlOpener::SetLauncher(nullptr);
    UrlOpener::SetProgram("xdg-open");
  }
  // One entry per launch, each a full argument list with the program first.
  std::vector<std::vector<std::string>> launched;
};

TEST_F(UrlOpenerTest, OpensHttpAndHttpsAddressesAsOneArgument) {
  for (const char* url : {"https://example.com/privacy?lang=en#top", "HTTP://Example.COM:8080/",
                          "http://[::1]:80/a", "https://example.com"}) {
    launched.clear();
    EXPECT_TRUE(OpenURL(url)) << url;
    ASSERT_EQ(launched.size(), 1u) << url;
    // The address is passed on exactly as written; the upper-case scheme and host are accepted and
    // not normalised.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(UrlOpenerTest, RefusesOtherSchemesAndMalformedAddresses) {
  const char* refused[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "ftp://example.com/",
                           "example.com",
                           "",
                           "https://",
                           "https:///path",
                           "https://:443/",
                           "https://exa mple.com/",
                           "https://example.com/a b",
                           "https://example.com/\n",
                           "https://ex\"ample.com",
                           "https://example.com:80x/",
                           "https://user@example.com/",
                           "https://-bad.com/",
                           "https://[::1/",
                           "https://example.com/`id`",
                           "https://example.com/|cat"};
  for (const char* url : refused) {
    // A new capture for each address, so that the warning for one cannot satisfy the check for the
    // next.
    log::Capture capture;
    EXPECT_FALSE(OpenURL(url)) << url;
    EXPECT_TRUE(capture.Contains("URL refused", log::Level::Warn)) << url;
  }
  // The prefix puts this 20 characters over kMaxLength.
  const std::string tooLong = "https://example.com/" + std::string(UrlOpener::kMaxLength, 'a');
  EXPECT_FALSE(UrlOpener::IsAllowed(tooLong));
  EXPECT_TRUE(launched.empty());
}

TEST_F(UrlOpenerTest, ShellMetacharactersReachNoShell) {
  testing_support::TempFolder dir;
  const std::string sentinel = (dir.path() / "pwned").string();
  // Through a shell, either half would create the sentinel file.
  const std::string url =
      "https://example.com/?a=1;touch$IFS" + sentinel + "&b=$(touch$IFS" + sentinel + ")";
  // Has to hold first: a refused address would never be launched, and the missing file would prove
  // nothing. A shell would expand $IFS to white space, which the filter does not accept when
  // written out.
  ASSERT_TRUE(UrlOpener::IsAllowed(url));
  int status = -1;
  UrlOpener::SetProgram("true");  // a real spawned program, not a browser
  // Captures status by reference, so this launcher may be used only while the test body runs; it
  // is replaced further down.
  UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    int pid = 0;
    if (!UrlOpener::Spawn(argv, &pid)) return false;
    // Collects the exit status and also makes sure the program has finished before the test looks
    // for the file.
    waitpid(pid, &status, 0);
    return true;
  });
  EXPECT_TRUE(OpenURL(url));
  ASSERT_EQ(launched.size(), 1u);
  // The whole address is one argument, not split at the semicolon or the ampersand.
  EXPECT_EQ(launched[0][1], url);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::exists(sentinel));

  UrlOpener::SetProgram("veltrane-no-such-opener");
  UrlOpener::SetLauncher(nullptr);
  log::Capture capture;
  // The address itself is acceptable, so this failure comes from the program that cannot be
  // started, and it logs a different warning from a refusal.
  EXPECT_FALSE(OpenURL("https://example.com/"));
  EXPECT_TRUE(capture.Contains("could not be opened", log::Level::Warn));
}

}  // namespace
}  // namespace engine
