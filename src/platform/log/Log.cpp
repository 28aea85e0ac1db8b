/*
 * Passes each message through Write, which counts it, offers it to the console and copies it to
 * every live Capture. The console level filters only the console, so counts and captures include
 * lines it hides. Captures register themselves on construction and leave on destruction, under the
 * same mutex Write holds while appending.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine::log {
namespace {

// Indexed by Level, so the size must match the enum. Relaxed order is enough because each counter
// stands alone.
std::atomic<size_t> gWritten[4];

std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}
// Borrowed pointers; hold CaptureMutex while using the list.
std::vector<Capture*>& Captures() {
  static std::vector<Capture*> captures;
  return captures;
}

// Built once, on first use, because spdlog throws if a logger name is registered twice. Debug
// lines stay hidden until SetConsoleLevel lowers the level.
spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("veltrane");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  gWritten[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
  // The message goes in as an argument, so braces in it are not parsed as a format.
  Console().log(ToSpd(level), "{}", message);
  std::lock_guard<std::mutex> lock(CaptureMutex());
  for (Capture* c : Captures()) c->lines_.push_back({level, std::string(message)});
}

void Debug(std::string_view message) {
  Write(Level::Debug, message);
}
void Info(std::string_view message) {
  Write(Level::Info, message);
}
void Warn(std::string_view message) {
  Write(Level::Warn, message);
}
void Error(std::string_view message) {
  Write(Level::Error, message);
}

void SetConsoleLevel(Level level) {
  Console().set_level(ToSpd(level));
}

size_t CountOf(Level level) {
  return gWritten[static_cast<int>(level)].load(std::memory_order_relaxed);
}

Capture::Capture() {
  std::lock_guard<std::mutex> lock(CaptureMutex());
  Captures().push_back(this);
}

Capture::~Capture() {
  // Keeps Write from appending to this capture while it is leaving the list.
  std::lock_guard<std::mutex> lock(CaptureMutex());
  auto& all = Captures();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Capture::Contains(std::string_view fragment, Level level) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    // Relies on Level running from least to most severe.
    return l.level >= level && l.text.find(fragment) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t Capture::Count(std::string_view fragment) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine::log
