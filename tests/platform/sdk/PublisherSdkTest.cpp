/*
 * Exercises PublisherSdk in an engine stepped frame by frame: the ready event, completion
 * callbacks, and the analytics log, which holds one JSON object per line. Calls only queue their
 * work; a later Step runs the callbacks and puts the lines on disk, so the tests call, step, then
 * read the file back. The fixture points the SDK at a temporary folder before each test body runs.
 * The log tests cover a missing folder, the size limit and an append the system cuts short.
 */
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::PublisherSdk;
using engine::SdkNotification;

namespace {

class PublisherSdkTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->Get<PublisherSdk>().SetDataFolder(data.path());
  }
  // Parsing throws on a malformed line, so a half-written record fails the calling test without a
  // check of its own. A file that cannot be opened gives an empty list.
  std::vector<nlohmann::json> Lines(const char* file = PublisherSdk::kAnalyticsFile) {
    std::vector<nlohmann::json> out;
    std::ifstream in(data.path() / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  testing_support::TempFolder data;
};

TEST_F(PublisherSdkTest, ReadyArrivesOnceOnALaterFrame) {
  auto& sdk = engine->Get<PublisherSdk>();
  std::vector<int64_t> readyFrames;
  sdk.AddReadyListener([&] { readyFrames.push_back(engine->time().frameCount); });
  Step(2);
  EXPECT_TRUE(readyFrames.empty());  // nothing before the start-up call
  const int64_t started = engine->time().frameCount;
  sdk.Initialize();
  // The repeated call must not lead to a second ready event; the size check after the steps
  // expects exactly one.
  sdk.Initialize();
  EXPECT_TRUE(readyFrames.empty());
  Step(5);
  ASSERT_EQ(readyFrames.size(), 1u);
  EXPECT_GT(readyFrames[0], started);
  EXPECT_TRUE(sdk.isReady());
  // A listener that comes late still hears it, once, on the next frame.
  int late = 0;
  sdk.AddReadyListener([&] { ++late; });
  EXPECT_EQ(late, 0);
  Step(3);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(readyFrames.size(), 1u);
}

TEST_F(PublisherSdkTest, LevelNotificationsAreRecordedAndAppendedAsJsonLines) {
  auto& sdk = engine->Get<PublisherSdk>();
  sdk.SetRecording(true);
  int completions = 0;
  // This level number is above 4294967295, the largest 32-bit value, so narrowing it anywhere on
  // the way to the file would show.
  sdk.LevelStarted(5000000000LL);
  sdk.LevelCompleted(
      3, [&] { ++completions; }, "bonus");
  sdk.LevelFailed(4);
  EXPECT_EQ(completions, 0);  // nothing waits inside the call
  ASSERT_EQ(sdk.recorded().size(), 3u);
  EXPECT_EQ(sdk.recorded()[1].kind, SdkNotification::Kind::LevelCompleted);
  EXPECT_EQ(sdk.recorded()[1].customText, "bonus");
  Step();
  EXPECT_EQ(completions, 1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "level_started");
  EXPECT_EQ(lines[0]["level"], 5000000000LL);
  EXPECT_EQ(lines[1]["event"], "level_completed");
  EXPECT_EQ(lines[1]["custom"], "bonus");
  EXPECT_EQ(lines[2]["event"], "level_failed");
  sdk.LevelFailed(9);
  Step();
  EXPECT_EQ(Lines().size(), 4u);  // appended, never rewritten
}

TEST_F(PublisherSdkTest, AnyCustomTextStaysOneReadableLine) {
  auto& sdk = engine->Get<PublisherSdk>();
  int completions = 0;
  sdk.LevelCompleted(
      1, [&] { ++completions; }, "say \"hi\"\nnext line");
  // 0xC3 opens a two-byte sequence and 0x28 cannot continue it. nlohmann's default dump throws on
  // such text, so the SDK has to handle it before or while writing.
  EXPECT_NO_THROW(sdk.LevelFailed(2, {}, "broken \xC3\x28 text"));  // not valid UTF-8
  Step();
  EXPECT_EQ(completions, 1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The newline is escaped inside the JSON string, so reading by lines still finds one record, and
  // parsing gives the text back unchanged.
  EXPECT_EQ(lines[0]["custom"], "say \"hi\"\nnext line");
  EXPECT_EQ(lines[1]["level"], 2);
  // rfind at position 0 is a prefix test. Only the text before the bad byte is fixed; what stands
  // in for that byte is left open.
  EXPECT_EQ(lines[1]["custom"].get<std::string>().rfind("broken ", 0), 0u);
}

TEST_F(PublisherSdkTest, AnUnwritableFolderIsReportedOnceAndTheGameGoesOn) {
  auto& sdk = engine->Get<PublisherSdk>();
  sdk.SetDataFolder(data.path() / "missing" / "deeper");
  sdk.SetRecording(true);
  engine::log::Capture log;
  sdk.LevelFailed(1);
  Step();
  sdk.LevelFailed(2);
  Step();
  // Two frames fail to append, yet the message appears once.
  EXPECT_EQ(log.Count("cannot append"), 1u);
  EXPECT_EQ(sdk.recorded().size(), 2u);
}

// Outside tests nothing keeps the notifications in memory: a run of any length stays flat.
TEST_F(PublisherSdkTest, KeepsNoRecordUnlessATestAsksForOne) {
  auto& sdk = engine->Get<PublisherSdk>();
  for (int level = 0; level < 100; ++level) {
    sdk.LevelStarted(level);
    sdk.LevelCompleted(level);
  }
  Step();
  EXPECT_TRUE(sdk.recorded().empty());
  EXPECT_EQ(Lines().size(), 200u);
}

// Past its size limit the log starts over; the lines before it stay in one older file, and no line
// is lost or split between the two.
TEST_F(PublisherSdkTest, TheLogStartsOverAtItsSizeLimitKeepingOneOlderFile) {
  auto& sdk = engine->Get<PublisherSdk>();
  constexpr size_t kLimit = 400;
  sdk.SetAnalyticsLimit(kLimit);
  const auto folder = data.path();
  constexpr int kLevels = 40;
  std::vector<int64_t> levelsSeen;
  for (int level = 0; level < kLevels; ++level) {
    sdk.LevelCompleted(level);
    // A step after every level writes one line at a time, so the size limit is checked after each
    // single append.
    Step();
    EXPECT_LE(std::filesystem::file_size(folder / PublisherSdk::kAnalyticsFile), kLimit);
    if (std::filesystem::exists(folder / PublisherSdk::kOldAnalyticsFile)) {
      const auto old = Lines(PublisherSdk::kOldAnalyticsFile);
      const auto current = Lines();
      ASSERT_FALSE(old.empty());
      ASSERT_FALSE(current.empty());
      // The older file ends where the current one begins.
      EXPECT_EQ(old.back()["level"].get<int64_t>() + 1, current.front()["level"].get<int64_t>());
      EXPECT_EQ(current.back()["level"], level);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(folder / PublisherSdk::kOldAnalyticsFile));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files += entry.path().filename().string().starts_with("analytics") ? 1 : 0;
  EXPECT_EQ(files, 2u);
}

// A file-size limit makes the system cut an append short, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. With it ignored, a write past the limit fails with an
    // error that the code under test can handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the limit is never in force with the earlier
    // handler.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST_F(PublisherSdkTest, AnAppendCutShortLeavesNoBrokenLine) {
  auto& sdk = engine->Get<PublisherSdk>();
  sdk.LevelStarted(1);
  Step();
  const auto before = std::filesystem::file_size(data.path() / PublisherSdk::kAnalyticsFile);
  {
    engine::log::Capture log;
    // The limit applies to the size of the whole file, so ten bytes of the new line fit. Its
    // custom text alone has 200, so the append cannot complete.
    FileSizeLimit limit(before + 10);
    sdk.LevelCompleted(1, {}, std::string(200, 'x'));
    Step();
    EXPECT_EQ(log.Count("cannot append"), 1u);
    EXPECT_EQ(std::filesystem::file_size(data.path() / PublisherSdk::kAnalyticsFile), before)
        << "the part that got through is taken back";
  }
  Step();  // the buffered line goes out once there is room again
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["event"], "level_completed");
}

}  // namespace
