// A temporary assets root for tests: write small files, run an engine over them, removed after.
#pragma once

#include "platform/app/Engine.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace engine::testing {

class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("veltrane-media-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
  }
  ~TempAssets() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void Write(const std::string& path, const std::string& text) const {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  Engine& engine() {
    if (!engine_) {
      EngineOptions options;
      options.assetsRoot = root_;
      engine_ = std::make_unique<Engine>(std::move(options));
    }
    return *engine_;
  }

 private:
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
