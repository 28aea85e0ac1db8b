// Reads a hex level (the game's template JSON) into the board model.
//
// The reader works on the flat document the game's object builder reads: a level written with
// kit templates (kits/hex/) is first expanded into that form as leveldoc/KitDocument.h reads every
// kit-form level (template instances replaced by their objects, overrides applied), and
// ReadHexDocument reads the result.
//
// The board is the object with a HexaSuffler; its tiles are its children with a HexaTile, in
// child order. A tile's cell comes from its position on the board, its current rotation from its
// yaw (home is the board's own rotation), its road pattern from its road and kerb pieces
// (TileLook.h), its truck from GridContainer.activetruck and its probe from RayDetector.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

#include "hex/HexBoard.h"
#include "leveldoc/KitDocument.h"

namespace hextools {

// A level that cannot be read as a hex board; the message names the file and the object.
class HexLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using leveldoc::AssetsRootOf;
using leveldoc::DefaultAssetsRoot;

// The flat form of a level document: itself when it places no template, else its expansion with
// the kits of `assetsRoot`. Throws HexLevelError naming the file, the instance and the key.
nlohmann::json ExpandHexDocument(const nlohmann::json& document, const std::string& where,
                                 const std::string& assetsRoot);
// Whether a flat document holds a hex board (an object with a HexaSuffler).
bool HoldsHexBoard(const nlohmann::json& flat);
// Whether a level document holds a hex board itself or in a template it places (kits from
// `assetsRoot`), without expanding the level: its templates are read once per run. Throws
// HexLevelError naming the file and the template when one cannot be read.
bool PlacesHexBoard(const nlohmann::json& document, const std::string& where,
                    const std::string& assetsRoot);

HexBoard ReadHexDocument(const nlohmann::json& flat, const std::string& where);
// Parses, expands (kits from `assetsRoot`) and reads a level.
HexBoard ParseHexLevel(const std::string& text, const std::string& where,
                       const std::string& assetsRoot);
HexBoard ParseHexLevel(const std::string& text, const std::string& where);  // the project's kits
HexBoard LoadHexLevel(const std::string& file);  // the kits of AssetsRootOf(file)

}  // namespace hextools
