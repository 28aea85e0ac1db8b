// veltrane_solve FILE...: the same as veltrane_levels solve.
#include <CLI/CLI.hpp>

#include "levels/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Solves car-escape levels: the shortest tap order that clears each board."};
  levels_cli::SolveCommand solve;
  solve.Add(app);
  CLI11_PARSE(app, argc, argv);
  return solve.Run();
}
