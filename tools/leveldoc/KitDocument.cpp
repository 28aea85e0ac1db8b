#include "leveldoc/KitDocument.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/templates/TemplateExpansion.h"

namespace leveldoc {
namespace {

using engine::templates::TemplateExpander;
using nlohmann::json;

// Runs `use` on the expander of an assets folder. One expander per folder, kept for the run: a
// kit template is read and expanded once however many levels place it.
template <class F>
auto WithExpander(const std::string& assetsRoot, const std::string& where, F&& use) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<TemplateExpander>> expanders;
  const std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<TemplateExpander>& expander = expanders[assetsRoot];
  if (!expander)
    expander = std::make_unique<TemplateExpander>(engine::templates::FileReader(assetsRoot));
  try {
    return use(*expander);
  } catch (const engine::LoadError& e) {
    throw DocumentError(e.what());
  } catch (const json::exception& e) {
    throw DocumentError(where + ": a kit template could not be read: " + e.what());
  }
}

}  // namespace

std::string DefaultAssetsRoot() {
  return VELTRANE_DEFAULT_ASSETS_DIR;
}

std::string AssetsRootOf(const std::string& levelFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(fs::absolute(levelFile, ec), ec);
  if (!ec)
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "kits", ec)) return dir.string();
      if (dir == dir.parent_path()) break;
    }
  return DefaultAssetsRoot();
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DocumentError(file + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

json Parse(const std::string& text, const std::string& where) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    throw DocumentError(where + " is not valid JSON: " + e.what());
  }
}

json Expand(const json& document, const std::string& where, const std::string& assetsRoot) {
  if (!TemplateExpander::HasInstances(document)) return document;
  return WithExpander(assetsRoot, where,
                      [&](TemplateExpander& expander) { return expander.Expand(document, where); });
}

std::shared_ptr<const json> KitTemplate(const std::string& path, const std::string& where,
                                        const std::string& assetsRoot) {
  return WithExpander(assetsRoot, where,
                      [&](TemplateExpander& expander) { return expander.Template(path); });
}

// Looked up for every object of a level: compared in place, with no copy of each type name.
const json* ComponentOf(const json& object, const char* type) {
  auto list = object.find("components");
  if (list == object.end() || !list->is_array()) return nullptr;
  for (const json& c : *list) {
    if (!c.is_object()) continue;
    auto t = c.find("type");
    if (t == c.end()) continue;
    // A type that is not a string is refused as a wrong type, as reading it would be.
    if (!t->is_string()) (void)t->get<std::string>();
    if (t->get_ref<const std::string&>() == type) return &c;
  }
  return nullptr;
}

std::string Message(const std::string& where, const std::string& id, const std::string& what) {
  return where + (id.empty() ? "" : ": object '" + id + "'") + " " + what;
}

}  // namespace leveldoc
