// A headless engine over a temporary assets folder, with a manual clock.
#pragma once

#include "platform/app/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions o;
    o.assetsRoot = assets.path();
    engine = std::make_unique<engine::Engine>(std::move(o));
  }
  void TearDown() override { engine.reset(); }

  // Writes a file under the assets root.
  void Asset(const std::string& path, const std::string& content) { assets.Write(path, content); }
  void Step(int frames = 1, double dt = 1.0 / 60.0) { engine->StepFrames(frames, dt); }

  TempFolder assets;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
