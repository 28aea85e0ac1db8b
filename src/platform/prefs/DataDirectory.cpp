// Resolves and creates the data folder.
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Picks the per-user data folder from a fixed order of sources and creates it when missing;
// nothing is cached, so each request resolves the override and the environment afresh.
constexpr const char* kAppFolder = "veltrane";

fs::path& Override() {
  static fs::path folder;
  return folder;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path Resolve() {
  if (!Override().empty()) return Override();
  if (std::string dir = Env("VELTRANE_DATA_DIR"); !dir.empty()) return dir;
  // A relative value falls through to HOME: XDG_DATA_HOME=data with HOME=/home/u gives
  // /home/u/.local/share/veltrane.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    return fs::path(xdg) / kAppFolder;
  if (std::string home = Env("HOME"); !home.empty())
    return fs::path(home) / ".local" / "share" / kAppFolder;
  throw std::runtime_error(
      "no data folder: none of --data-dir, VELTRANE_DATA_DIR, XDG_DATA_HOME or HOME is set");
}

}  // namespace

void SetDataDirectoryOverride(const fs::path& folder) {
  Override() = folder;
}

fs::path DataDirectory() {
  fs::path folder = Resolve();
  EnsureFolder(folder);
  return folder;
}

void EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The path may exist as a plain file, so its type is checked too; an error from is_directory
  // itself is kept, not replaced by not_a_directory.
  if (!ec && !fs::is_directory(folder, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    throw std::runtime_error("cannot create folder '" + folder.string() + "': " + ec.message());
}

}  // namespace engine
