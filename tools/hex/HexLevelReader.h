// Reads a hex level (the game's template JSON, every object written out) into the board model.
//
// The reader works on the flat document the game's object builder reads: a level written with
// kit templates is first expanded into that form (template instances replaced by their objects),
// and the same ReadHexDocument reads the result.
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

namespace hextools {

// A level that cannot be read as a hex board; the message names the file and the object.
class HexLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

HexBoard ReadHexDocument(const nlohmann::json& flat, const std::string& where);
HexBoard ParseHexLevel(const std::string& text, const std::string& where);
HexBoard LoadHexLevel(const std::string& file);

}  // namespace hextools
