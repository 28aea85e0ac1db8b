// KitDocument: reading a level file in its kit form, shared by the car and hex level readers. The
// templates a level places (kits/cars/Car2.prefab, kits/hex/...) are expanded, overrides applied,
// by the same library the game builds levels with, from an assets folder that holds the kits; each
// template is read once per run and assets folder. Errors name the file, and where they can the
// object and the field.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace leveldoc {

// A level document that cannot be read or expanded; the message names the file.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The project's own assets folder, where the tools find the kits when nothing else says.
std::string DefaultAssetsRoot();
// The assets folder of a level file: the nearest folder above it that holds a "kits" folder, else
// DefaultAssetsRoot() (for levels written outside the assets, such as the generators' output).
std::string AssetsRootOf(const std::string& levelFile);

// The whole text of a level file. Throws DocumentError ("<file>: cannot be opened").
std::string ReadText(const std::string& file);
// The document in `text`. Throws DocumentError ("<where> is not valid JSON: ...").
nlohmann::json Parse(const std::string& text, const std::string& where);
// The flat form of a level document: itself when it places no template, else its expansion with
// the kits of `assetsRoot`. Throws DocumentError naming the file, the instance and the key.
nlohmann::json Expand(const nlohmann::json& document, const std::string& where,
                      const std::string& assetsRoot);
// The template at `path` among the kits of `assetsRoot`, as the expander reads it. Throws
// DocumentError naming `where` and the template.
std::shared_ptr<const nlohmann::json> KitTemplate(const std::string& path, const std::string& where,
                                                  const std::string& assetsRoot);

// The first component of `type` on an object of a flat document; null when it has none.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const char* type);
// A reader's error message: "<where>: object '<id>' <what>", or "<where> <what>" without an id.
std::string Message(const std::string& where, const std::string& id, const std::string& what);

}  // namespace leveldoc
