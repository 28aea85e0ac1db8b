// Test entry point: quiet console log (captures still see every line), then all tests.
#include "platform/log/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::log::SetConsoleLevel(engine::log::Level::Warn);
  return RUN_ALL_TESTS();
}
