// A temporary assets root for tests: write small files, run an engine over them, removed after.
#pragma once

#include "platform/app/Engine.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::testing {

class TempAssets {
 public:
  const std::filesystem::path& root() const { return folder_.path(); }
  void Write(const std::string& path, const std::string& text) const { folder_.Write(path, text); }
  Engine& engine() {
    if (!engine_) {
      EngineOptions options;
      options.assetsRoot = folder_.path();
      engine_ = std::make_unique<Engine>(std::move(options));
    }
    return *engine_;
  }

 private:
  testing_support::TempFolder folder_{"veltrane-media"};
  std::unique_ptr<Engine> engine_;  // declared after the folder, so it ends first
};

}  // namespace engine::testing
