// ExeRun: a command run through the shell as a developer types it (the game's executable, mostly),
// with what it printed and its exit status. Shared by the tests that run the built programs.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ExeRun {
  int exitCode = -1;   // -1 when it could not be started or did not exit by itself
  std::string output;  // stdout and stderr together
};

// Runs `command` through the shell, its standard error joined to its output.
inline ExeRun RunExe(const std::string& command) {
  ExeRun run;
  FILE* out = popen((command + " 2>&1").c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, out)) run.output += buffer;
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_support
