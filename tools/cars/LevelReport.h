// The difficulty table of a set of car levels: each level read, solved and measured, checked
// against its move budget and against the par stored in it, and the catalogue's order read from
// its LevelManager asset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cars/CarSolver.h"

namespace cartools {

struct Catalogue {
  std::vector<std::string> levels;     // asset paths, relative to the assets folder, in order
  std::vector<std::string> hexLevels;  // the hex boards among them, left to the hex tools
  int loopStartIndex = 0;              // where the order starts over after its first pass
};

// Reads <assetsDir>/data/LevelManager.asset: its template levels or its scenes, by levelType.
// The catalogue holds both puzzles: an entry whose file is a hex board (it places the hex kit or
// holds a HexaSuffler) goes to hexLevels instead of levels. Throws CarLevelError naming the file
// and the field that is wrong.
Catalogue ReadCatalogue(const std::string& assetsDir);

// The par a level file stores for the win panel's stars: the "par" field of its LevelController
// (given directly or as an instance override). Absent: nullopt. Throws CarLevelError naming the
// file when it is there but not a whole number of at least 1.
std::optional<int> ReadStoredPar(const std::string& json, const std::string& where);

struct ReportRow {
  std::string level;  // as listed or given
  std::string error;  // the file could not be read as a car level; nothing else is set
  Difficulty difficulty;
  std::optional<int> storedPar;
  bool parRequired = false;  // a level that stores no par fails (the shipped catalogue's rule)

  // Unreadable, not solvable within the budget, a stored par that is not the solver's, or no
  // stored par when one is required.
  bool Fails() const;
};

// Reads and measures one level file; `shown` names it in the row.
ReportRow MeasureLevelFile(const std::string& file, const std::string& shown,
                           bool parRequired = false);

// The table, one row per level, then the depth of each level over the order as a small text chart
// (the loop start marked), then a line per failing level.
std::string FormatReport(const std::vector<ReportRow>& rows, int loopStartIndex);

}  // namespace cartools
