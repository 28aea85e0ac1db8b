// A scene as the build knows it: its path with folders and file extension.
#pragma once

#include <string>

namespace Veltrane::Utility {

struct SceneReference {
  std::string scenePath;

  template <class F>
  static void Describe(F& f) {
    f("scenePath", &SceneReference::scenePath);
  }
  const std::string& ScenePath() const { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  operator const std::string&() const { return scenePath; }  // NOLINT: reads as its path
};

}  // namespace Veltrane::Utility
