// UrlOpener: opens web addresses in the system browser. Only well-formed http and https addresses
// are opened; anything else is refused with a log line. The address is handed to the opener
// program (xdg-open) as one argument of a spawned process, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts a program: argv[0] is the program, the rest its arguments. True when it started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class UrlOpener {
 public:
  static constexpr size_t kMaxLength = 2048;

  // Opens `url`; false (with a warning naming the reason) when it is refused or cannot start.
  static bool Open(std::string_view url);
  // Whether `url` is an address Open accepts; `why` receives the reason when it is not.
  static bool IsAllowed(std::string_view url, std::string* why = nullptr);

  // Replaces how the opener program is started (tests record instead); empty: spawn it.
  static void SetLauncher(UrlLauncher launcher);
  // The opener program, looked up on PATH ("xdg-open" unless changed).
  static void SetProgram(std::string program);
  static const std::string& program();

  // Starts argv without a shell and without waiting; the child is reaped by later calls.
  // `pid` (if given) receives the child's process id, for callers that wait for it themselves.
  static bool Spawn(const std::vector<std::string>& argv, int* pid = nullptr);
};

// The game's name for it.
inline bool OpenURL(std::string_view url) {
  return UrlOpener::Open(url);
}

}  // namespace engine
