// The game's access point to its preference store.
#include "platform/prefs/Prefs.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Walks the global access point through both ways of providing a store, opened by OpenPrefs or
// owned by the caller and passed to SetPrefs; without a current store, Prefs() throws.
TEST(PrefsGlobal, OpenedOrSetStoreIsCurrentUntilClosed) {
  testing_support::TempFolder dir;
  EXPECT_THROW(Prefs(), std::logic_error);
  PreferenceStore& opened = OpenPrefs(dir.path());
  EXPECT_EQ(&Prefs(), &opened);
  Prefs().SetInt("level", 3);
  ClosePrefs();
  EXPECT_THROW(Prefs(), std::logic_error);

  PreferenceStore own(dir.path());
  SetPrefs(&own);
  EXPECT_EQ(Prefs().GetInt("level"), 3);
  SetPrefs(nullptr);
  EXPECT_THROW(Prefs(), std::logic_error);
}

}  // namespace
}  // namespace engine
