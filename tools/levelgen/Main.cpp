// veltrane_levelgen --seed S --cars N --out FILE: the same as veltrane_levels generate.
#include <CLI/CLI.hpp>

#include "levels/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Generates a car-escape level that can be cleared; the same seed gives the same "
      "level."};
  levels_cli::GenerateCommand generate;
  generate.Add(app);
  CLI11_PARSE(app, argc, argv);
  return generate.Run();
}
