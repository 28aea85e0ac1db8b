// Fuzz target: any bytes as a hex level must read into a board and pass through the solver and
// the fairness checks, or give a HexLevelError; never a crash or a hang.
#include <string>

#include "hex/BoardChecks.h"
#include "hex/HexLevelReader.h"
#include "hex/HexSolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const hextools::HexBoard board =
        hextools::ParseHexLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    hextools::TapsHome(board);
    hextools::HomeFaults(board);
    hextools::SymmetricTiles(board);
    hextools::FindOtherJoinedState(board, hextools::JoinRule::RoadsAndKerbs, 20'000);
    for (size_t i = 0; i < board.size(); ++i) board.Pulses(i, board.CurrentTurns());
  } catch (const hextools::HexLevelError&) {
  }
  return 0;
}
