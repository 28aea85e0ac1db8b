// The one shipped catalogue of both puzzles: the car levels a LevelManager asset lists, with the
// hex levels of the hex list woven in, on the hex list's own difficulty curve. A gentle hex board
// comes early, then about one level in `every` is a hex board; when one list runs out the rest of
// the other follows, so every level of both lists is played.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace hextools {

struct CatalogueMix {
  int firstHex = 2;  // position (from 0) of the first hex level: the third level
  int every = 4;     // then one hex level in this many
};

// The mixed order: hex levels at firstHex, firstHex + every, ..., car levels between them.
std::vector<std::string> MixLevels(const std::vector<std::string>& cars,
                                   const std::vector<std::string>& hexes, const CatalogueMix& mix);

struct CatalogueResult {
  std::vector<std::string> levels;  // the mixed order written
  size_t cars = 0, hexes = 0;
};

// Reads <assets>/data/LevelManager.asset and <assets>/<hexList>, takes the car levels `cars`
// names in its order (when it is not given: the car levels the catalogue lists, every entry whose
// level holds no hex board, in its order), and writes the catalogue again with the mixed order as
// its templates; its other fields stay as they were. Running it again gives the same file. Throws
// std::runtime_error naming the file when one cannot be read or written, or when a car level
// given is a hex board.
CatalogueResult WriteMixedCatalogue(const std::string& assets, const std::string& hexList,
                                    const CatalogueMix& mix,
                                    const std::optional<std::vector<std::string>>& cars = {});

}  // namespace hextools
