/*
 * Checks that nested captures both receive a line and that Contains can also match on the level.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWhileItLives) {
  engine::log::Capture outer;
  {
    engine::log::Capture inner;
    engine::log::Info("inner line");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  engine::log::Warn("outer line");
  // The inner line reached outer too, so it holds two.
  EXPECT_EQ(outer.Lines().size(), 2u);
  EXPECT_TRUE(outer.Contains("outer", engine::log::Level::Warn));
  EXPECT_FALSE(outer.Contains("inner", engine::log::Level::Warn));
}
