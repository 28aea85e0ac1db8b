// Where the data folder comes from, in order, and what happens when it cannot be made.
#include "platform/prefs/DataDirectory.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Env = std::optional<std::string>;  // nullopt: unset

// Sets the variables the data folder reads for one scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(Env dataDir, Env xdgDataHome, Env home) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Copied into a string because a later setenv may invalidate the pointer getenv returned;
      // nullopt records that the variable was unset.
      saved_.push_back(value ? Env(value) : std::nullopt);
    }
    Set(kNames[0], dataDir);
    Set(kNames[1], xdgDataHome);
    Set(kNames[2], home);
  }
  ~ScopedEnv() {
    for (size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i]);
    // The override outlives the scope unless it is dropped here too; otherwise the one set for the
    // first table row would still win in the rows after it.
    SetDataDirectoryOverride({});
  }

 private:
  static constexpr const char* kNames[] = {"VELTRANE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  static void Set(const char* name, const Env& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  std::vector<Env> saved_;
};

TEST(PrefsDataDirectory, ResolvesInOrderAndCreatesTheFolder) {
  testing_support::TempFolder root;
  const std::string override = root / "override", env = root / "env", xdg = root / "xdg",
                    home = root / "home";
  const fs::path xdgApp = fs::path(xdg) / "veltrane";
  const fs::path homeApp = fs::path(home) / ".local/share/veltrane";
  struct Case {
    const char* what;
    bool useOverride;
    Env dataDir, xdgDataHome, home;
    fs::path expected;
  };
  // Lower-priority sources stay set beside the expected one, so a match shows precedence and not
  // just that one value was left. Rows that share xdgApp or homeApp find the folder already made
  // by the earlier row, so an existing folder must be accepted as well.
  const Case cases[] = {
      {"override first", true, env, xdg, home, override},
      {"then VELTRANE_DATA_DIR", false, env, xdg, home, env},
      {"empty VELTRANE_DATA_DIR counts as unset", false, "", xdg, home, xdgApp},
      {"then XDG_DATA_HOME", false, std::nullopt, xdg, home, xdgApp},
      {"relative XDG_DATA_HOME is ignored", false, std::nullopt, "relative/xdg", home, homeApp},
      {"then HOME", false, std::nullopt, std::nullopt, home, homeApp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built before the override is set and destroyed at the end of each pass, so no row sees
    // another's settings.
    ScopedEnv scoped(c.dataDir, c.xdgDataHome, c.home);
    if (c.useOverride) SetDataDirectoryOverride(override);
    EXPECT_EQ(DataDirectory(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(PrefsDataDirectory, FolderThatCannotBeMadeIsAClearError) {
  testing_support::TempFolder root;
  testing_support::WriteFile(root / "file", "x");
  // "file" is a regular file, so no directory can be created beneath it and DataDirectory() has to
  // fail.
  const fs::path blocked = root / "file" / "veltrane";
  {
    ScopedEnv scoped(blocked.string(), std::nullopt, std::nullopt);
    try {
      DataDirectory();
      ADD_FAILURE() << "made a folder inside a file";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("'" + blocked.string() + "'"));
    }
  }
  // The inner scope has already put the variables back and cleared the override, so unsetting all
  // three here leaves no source to take a folder from.
  ScopedEnv none(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_THROW(DataDirectory(), std::runtime_error);
}

}  // namespace
}  // namespace engine
