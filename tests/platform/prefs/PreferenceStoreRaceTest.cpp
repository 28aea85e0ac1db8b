// Two stores opened at the same moment on an empty folder: both must end up on one healthy store,
// and neither may take the other's fresh store for a damaged one.
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Before the creation was one write transaction, about half of such starts moved a healthy
// store aside or failed on a lock; this many rounds caught it every time.
constexpr int kRounds = 40;

struct Opener {
  std::unique_ptr<PreferenceStore> store;
  std::string error;
};

// Opens a store on `folder` as soon as `go` is set, as a second copy of the game started at the
// same moment would.
void OpenWhenTold(const fs::path& folder, const std::atomic<bool>& go, Opener& out) {
  while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
  try {
    out.store = std::make_unique<PreferenceStore>(folder);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
}

std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(PrefsRace, TwoStoresOpenedAtOnceOnAnEmptyFolderShareOneHealthyStore) {
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::TempFolder dir;
    log::Capture capture;
    std::atomic<bool> go{false};
    Opener first, second;
    std::thread a(OpenWhenTold, std::cref(dir.path()), std::cref(go), std::ref(first));
    std::thread b(OpenWhenTold, std::cref(dir.path()), std::cref(go), std::ref(second));
    go.store(true, std::memory_order_release);
    a.join();
    b.join();

    ASSERT_EQ(first.error, "");
    ASSERT_EQ(second.error, "");
    EXPECT_EQ(MovedAside(dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(capture.Contains("damaged", log::Level::Warn));
    // Both write into the same store, and a later start sees both entries.
    first.store->SetInt("first", 1);
    second.store->SetInt("second", 2);
    EXPECT_FALSE(capture.Contains("could not", log::Level::Error));
    first.store.reset();
    second.store.reset();
    PreferenceStore after(dir.path());
    EXPECT_EQ(after.GetInt("first"), 1);
    EXPECT_EQ(after.GetInt("second"), 2);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace engine
