// veltrane_levels solve|generate|report: the car level tools in one executable.
#include <CLI/CLI.hpp>

#include "levels/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Car-escape level tools: solve levels, generate new ones, report the catalogue's "
      "difficulty."};
  // Exactly one subcommand must be given; none at all is a parse error.
  app.require_subcommand(1);
  levels_cli::SolveCommand solve;
  levels_cli::GenerateCommand generate;
  levels_cli::ReportCommand report;
  CLI::App* solveApp =
      app.add_subcommand("solve", "Print the shortest winning tap order of each level");
  CLI::App* generateApp = app.add_subcommand(
      "generate", "Write a new level that can be cleared, to difficulty targets");
  CLI::App* reportApp = app.add_subcommand(
      "report", "Print each level's par, depth and wrong first taps, and the difficulty curve");
  // Options are bound to the three command objects before parsing, so all three exist although one
  // of them runs.
  solve.Add(*solveApp);
  generate.Add(*generateApp);
  report.Add(*reportApp);
  // Returns from main by itself on a parse error or --help, so the lines below see complete,
  // checked options.
  CLI11_PARSE(app, argc, argv);
  if (solveApp->parsed()) return solve.Run();
  if (generateApp->parsed()) return generate.Run();
  // No test is needed: one subcommand was required, and the other two are ruled out above.
  return report.Run();
}
