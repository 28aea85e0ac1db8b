// SIGKILLs at moments of bot play, and two copies started together: the short forms of the
// reliability suite's kill and pair parts (scripts/soak runs the long ones). The real executable
// plays on a real store in a temporary folder; the store is read from a copy after each run.
#include "reliability/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::MovedAside;
using testing_support::ReadStoreCopy;
using testing_support::StoreReading;

constexpr int kCarRewardAtLeast = 100;
constexpr const char* kRefusal = "already running on this data folder";
constexpr int kExitAlreadyRunning = 3;

// The shipped assets with a catalogue of their car levels only: every level the bot plays.
void CopyCarLevelsOnly(const fs::path& to) {
  fs::copy(VELTRANE_ASSETS_DIR, to, fs::copy_options::recursive);
  const fs::path catalogue = to / "data" / "LevelManager.asset";
  nlohmann::json data = nlohmann::json::parse(testing_support::ReadFile(catalogue));
  nlohmann::json cars = nlohmann::json::array();
  for (const auto& entry : data["levelPrefabs"])
    if (entry["asset"].get<std::string>().find("/cars/") != std::string::npos)
      cars.push_back(entry);
  data["levelPrefabs"] = cars;
  testing_support::WriteFile(catalogue, data.dump());
}

// Levels the bot reported won: each was stored before it pressed Next and printed its line.
int WonLines(const std::string& output) {
  static const std::regex won(R"(level \d+/\d+ ".*" \(catalogue entry \d+\): won,)");
  return static_cast<int>(std::distance(std::sregex_iterator(output.begin(), output.end(), won),
                                        std::sregex_iterator()));
}

bool WaitForText(const GameProcess& game, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (game.Output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Three kills: early in the boot, right after the first level is stored and reported, and in the
// middle of play. After each the store is healthy, nothing was moved aside, and the counter and
// the coins hold at least what the runs reported won; the order, once written, stays.
TEST(KillDuringPlay, TheStoreKeepsEverythingEachRunReportedAcrossSigkills) {
  testing_support::TempFolder temp("veltrane-kills");
  const fs::path assets = temp / "assets", data = temp / "data";
  CopyCarLevelsOnly(assets);
  fs::create_directories(data);
  const std::vector<std::string> play{"--headless",  "--bot",    "1000000",      "--data-dir",
                                      data.string(), "--assets", assets.string()};
  long long level = 0, coins = 0;
  std::string order;
  enum class When { InTheBoot, AfterAWin, InPlay };
  for (When when : {When::InTheBoot, When::AfterAWin, When::InPlay}) {
    SCOPED_TRACE(static_cast<int>(when));
    GameProcess game(play, temp / "run.txt");
    ASSERT_TRUE(game.started());
    if (when == When::InTheBoot) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (when == When::AfterAWin) {
      ASSERT_TRUE(WaitForText(game, ": won,", std::chrono::seconds(60))) << game.Output();
    }
    if (when == When::InPlay) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_EQ(game.Kill(), 0) << "it exited before the kill:\n" << game.Output();
    const std::string output = game.Output();
    EXPECT_EQ(output.find("moved damaged store"), std::string::npos) << output;
    EXPECT_TRUE(MovedAside(data).empty());
    const StoreReading store = ReadStoreCopy(data);
    ASSERT_EQ(store.problem, "");
    const int won = WonLines(output);
    EXPECT_GE(store.Int("Level"), level + won) << output;
    EXPECT_LE(store.Int("Level"), level + won + 1) << output;
    EXPECT_GE(store.Int("Currency0"), coins + kCarRewardAtLeast * won) << output;
    if (!order.empty()) {
      EXPECT_TRUE(store.entries.count("LevelList"));
    }
    level = store.Int("Level");
    coins = store.Int("Currency0");
    if (store.entries.count("LevelList")) order = store.entries.at("LevelList");
  }
  // The game's own reading of what the last kill left.
  GameProcess check(
      {"--headless", "--frames", "1", "--data-dir", data.string(), "--assets", assets.string()},
      temp / "check.txt");
  EXPECT_EQ(check.Wait(), 0) << check.Output();
  EXPECT_EQ(check.Output().find("moved damaged store"), std::string::npos) << check.Output();
  EXPECT_EQ(ReadStoreCopy(data).Int("Level"), level);
}

// Two copies started a moment apart on a fresh folder (one that exists and one the game makes):
// one plays, the other refuses with its message and status 3 and leaves the store alone.
TEST(KillDuringPlay, OfTwoCopiesStartedTogetherOneRefusesAndTheStoreStaysWhole) {
  constexpr int kLevels = 2;
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    testing_support::TempFolder temp("veltrane-pair");
    const fs::path data = temp / "data";
    if (attempt != 1) fs::create_directories(data);
    const std::vector<std::string> run{"--headless", "--levels", std::to_string(kLevels),
                                       "--data-dir", data.string()};
    GameProcess first(run, temp / "first.txt"), second(run, temp / "second.txt");
    const int codes[] = {first.Wait(), second.Wait()};
    const std::string outputs[] = {first.Output(), second.Output()};
    // On a busy machine the first copy can be done before the second has started; then both
    // run, one after the other, and the store holds both runs' levels.
    if (codes[0] == 0 && codes[1] == 0) {
      const StoreReading store = ReadStoreCopy(data);
      EXPECT_EQ(store.problem, "");
      EXPECT_EQ(store.Int("Level"), 2 * kLevels) << outputs[0] << "\n---\n" << outputs[1];
      EXPECT_TRUE(MovedAside(data).empty());
      continue;
    }
    const bool firstRan = codes[0] == 0;
    ASSERT_TRUE((codes[0] == 0 && codes[1] == kExitAlreadyRunning) ||
                (codes[1] == 0 && codes[0] == kExitAlreadyRunning))
        << codes[0] << " " << codes[1] << "\n"
        << outputs[0] << "\n---\n"
        << outputs[1];
    EXPECT_NE(outputs[firstRan ? 1 : 0].find(kRefusal), std::string::npos);
    EXPECT_TRUE(MovedAside(data).empty());
    const StoreReading store = ReadStoreCopy(data);
    EXPECT_EQ(store.problem, "");
    EXPECT_EQ(store.Int("Level"), kLevels);
  }
}

}  // namespace
