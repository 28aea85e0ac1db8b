/*
 * Keeps the scene paths in a vector whose positions serve as build indices, and resolves a path or
 * a name derived from it back to its position.
 */
#include "platform/scene/BuildList.h"

#include "platform/data/LoadContext.h"

namespace engine {

int BuildList::Add(std::string path) {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i] == path) return static_cast<int>(i);
  paths_.push_back(std::move(path));
  return static_cast<int>(paths_.size()) - 1;
}

void BuildList::LoadFromFile(const std::string& assetPath) {
  const nlohmann::json doc = ReadJsonFile(assetPath);
  LoadContext ctx;
  ctx.file = assetPath;
  ctx.field = "scenes";
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    ctx.Fail("expected {\"scenes\": [\"scenes/Name.scene\", ...]}");
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string() || s.get<std::string>().empty()) ctx.Fail("each scene is a path");
    Add(s.get<std::string>());
  }
}

// Only a dot after the first character ends the name: "scenes/A.b.scene" gives "A.b", while
// "scenes/.a" stays ".a".
std::string BuildList::NameOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

std::string BuildList::NameAt(int index) const {
  return NameOf(PathAt(index));
}

// All paths are tried before any name, so an exact path wins over an earlier entry whose name
// matches; between equal names the lower index wins.
int BuildList::IndexOf(std::string_view nameOrPath) const {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i] == nameOrPath) return static_cast<int>(i);
  for (size_t i = 0; i < paths_.size(); ++i)
    if (NameOf(paths_[i]) == nameOrPath) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
