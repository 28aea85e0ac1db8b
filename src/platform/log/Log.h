// The engine's information log: levels, a console sink, and a capturing sink for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void Debug(std::string_view message);
void Info(std::string_view message);
void Warn(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Lowest level written to the console (the capture sees every line).
void SetConsoleLevel(Level level);

// Lines written at `level` since the process started, shown on the console or not (benchmarks
// silence the console and still fail on an error).
size_t CountOf(Level level);

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives; captures nest (the innermost and all outer see them).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line of at least `level` contains `fragment`.
  bool Contains(std::string_view fragment, Level level = Level::Debug) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace engine::log
