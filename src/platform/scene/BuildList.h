// The build list: the scenes the game can load, by path ("scenes/ManagerScene.scene") and by name
// (the file name without its last extension: "ManagerScene").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
 public:
  // Adds a scene path; returns its build index (an existing path keeps its index).
  int Add(std::string path);
  // Reads {"scenes": ["scenes/A.scene", ...]} from an assets-relative JSON file.
  void LoadFromFile(const std::string& assetPath);
  // Finds by path or by name; -1 when absent.
  int IndexOf(std::string_view nameOrPath) const;
  const std::string& PathAt(int index) const { return paths_.at(static_cast<size_t>(index)); }
  std::string NameAt(int index) const;
  int count() const { return static_cast<int>(paths_.size()); }
  static std::string NameOf(std::string_view path);

 private:
  std::vector<std::string> paths_;
};

}  // namespace engine
