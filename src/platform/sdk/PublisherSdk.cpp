#include "platform/sdk/PublisherSdk.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine {

namespace {

constexpr size_t kBufferReserve = 1024;
constexpr size_t kBufferLimit = 64 * 1024;

const char* EventName(SdkNotification::Kind kind) {
  switch (kind) {
    case SdkNotification::Kind::LevelStarted:
      return "level_started";
    case SdkNotification::Kind::LevelCompleted:
      return "level_completed";
    case SdkNotification::Kind::LevelFailed:
      return "level_failed";
  }
  return "unknown";
}

}  // namespace

PublisherSdk::PublisherSdk(Engine& engine) : engine_(engine) {
  buffer_.reserve(kBufferReserve);
}

PublisherSdk::~PublisherSdk() {
  try {
    Flush();
  } catch (...) {
    // Shutting down: a failed last append was already logged.
  }
}

void PublisherSdk::AddReadyListener(Action listener) {
  if (listener) readyListeners_.push_back(std::move(listener));
}

void PublisherSdk::Initialize() {
  if (initFrame_ >= 0) return;
  initFrame_ = engine_.time().frameCount;
  ReadRemoteConfig();
}

std::optional<std::string> PublisherSdk::RemoteValue(std::string_view key) const {
  auto it = remoteValues_.find(key);
  if (it == remoteValues_.end()) return std::nullopt;
  return it->second;
}

void PublisherSdk::SetRemoteValue(std::string key, std::string value) {
  remoteValues_[std::move(key)] = std::move(value);
}

// A file that cannot be read or holds something else than an object of plain values gives no
// values at all (one error line naming it): a half-read configuration would mix two versions.
void PublisherSdk::ReadRemoteConfig() {
  const std::filesystem::path analytics = AnalyticsFile();
  if (analytics.empty()) return;
  const std::filesystem::path file = analytics.parent_path() / kRemoteConfigFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const std::string where = "publisher SDK: remote configuration '" + file.string() + "'";
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error(where + (doc.is_discarded() ? " is not valid JSON" : " is not a JSON object") +
               "; no remote values are used");
    return;
  }
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_boolean() || value.is_number())
      values[key] = value.dump();
    else {
      log::Error(where + ": key '" + key +
                 "' holds neither text, a number nor true/false; no remote values are used");
      return;
    }
  }
  for (auto& [key, value] : values) remoteValues_[key] = std::move(value);
}

void PublisherSdk::OnInput() {
  if (initFrame_ < 0 || engine_.time().frameCount <= initFrame_) return;
  ready_ = true;
  if (readyListeners_.empty()) return;
  // Listeners added while these run are called on the next frame.
  auto listeners = std::move(readyListeners_);
  readyListeners_.clear();
  for (auto& listener : listeners) engine_.Guard(nullptr, "SDK ready", [&] { listener(); });
}

void PublisherSdk::LevelStarted(int64_t level, Action onComplete, std::string_view customText) {
  Send(SdkNotification::Kind::LevelStarted, level, std::move(onComplete), customText);
}
void PublisherSdk::LevelCompleted(int64_t level, Action onComplete, std::string_view customText) {
  Send(SdkNotification::Kind::LevelCompleted, level, std::move(onComplete), customText);
}
void PublisherSdk::LevelFailed(int64_t level, Action onComplete, std::string_view customText) {
  Send(SdkNotification::Kind::LevelFailed, level, std::move(onComplete), customText);
}

void PublisherSdk::Send(SdkNotification::Kind kind, int64_t level, Action onComplete,
                        std::string_view customText) {
  const int64_t frame = engine_.time().frameCount;
  if (recording_) recorded_.push_back({kind, level, std::string(customText), frame});
  nlohmann::json line = {{"event", EventName(kind)},
                         {"level", level},
                         {"custom", std::string(customText)},
                         {"frame", frame}};
  // Text that is not valid UTF-8 is written with replacement characters rather than refused:
  // a notification is never lost over its custom text.
  buffer_ += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  buffer_ += '\n';
  if (onComplete) completions_.push_back(std::move(onComplete));
}

std::filesystem::path PublisherSdk::AnalyticsFile() const {
  if (!folder_.empty()) return folder_ / kAnalyticsFile;
  // The data folder: where the open preference store lives (the game opens it there), else the
  // data folder itself; without either, notifications are only recorded.
  if (const PreferenceStore* prefs = TryPrefs())
    return prefs->File().parent_path() / kAnalyticsFile;
  try {
    return DataDirectory() / kAnalyticsFile;
  } catch (const std::exception&) {
    return {};
  }
}

// Renames a file that the buffered lines would take past the limit, so they start a new one. A
// rename is one quick step for the file system, whatever the file's size; when it fails (a folder
// that has turned read-only) the lines are appended as before and the next flush tries again.
void PublisherSdk::StartOverWhenFull(const std::filesystem::path& file) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0 || st.st_size == 0) return;
  if (static_cast<size_t>(st.st_size) + buffer_.size() <= analyticsLimit_) return;
  const std::filesystem::path old = file.parent_path() / kOldAnalyticsFile;
  const bool renamed = std::rename(file.c_str(), old.c_str()) == 0;
  if (!renamed && !renameFailing_)
    log::Warn("publisher SDK: cannot start '" + file.string() + "' over (renaming it to '" +
              old.string() + "' failed); it grows past its size limit meanwhile");
  renameFailing_ = !renamed;
}

void PublisherSdk::Flush() {
  if (!buffer_.empty()) {
    const std::filesystem::path file = AnalyticsFile();
    if (!file.empty()) {
      StartOverWhenFull(file);
      // One append per frame; the lines stay buffered when it fails, and the next frame retries.
      // An append cut short (a full disk) is taken back, so no broken line is left in the file.
      std::FILE* out = std::fopen(file.c_str(), "ab");
      // Unbuffered: the lines go out in the write below, and nothing is left for fclose to add
      // after a take-back.
      if (out) std::setvbuf(out, nullptr, _IONBF, 0);
      struct stat st {};
      const bool sized = out && fstat(fileno(out), &st) == 0;
      bool written = out && std::fwrite(buffer_.data(), 1, buffer_.size(), out) == buffer_.size();
      written = out && std::fflush(out) == 0 && written;
      if (out && !written && sized && ftruncate(fileno(out), st.st_size) != 0)
        log::Error("publisher SDK: cannot take back a cut-short append to '" + file.string() + "'");
      const bool closed = out && std::fclose(out) == 0;
      if (written && closed) {
        buffer_.clear();
        failing_ = false;
      } else {
        if (!failing_) log::Error("publisher SDK: cannot append to '" + file.string() + "'");
        failing_ = true;
        // A folder that stays unwritable must not grow the buffer without end.
        if (buffer_.size() > kBufferLimit) buffer_.clear();
      }
    } else {
      buffer_.clear();
    }
  }
  if (!completions_.empty()) {
    auto actions = std::move(completions_);
    completions_.clear();
    for (auto& action : actions) engine_.Guard(nullptr, "SDK completion", [&] { action(); });
  }
}

void PublisherSdk::OnEndOfFrame() {
  if (!buffer_.empty() || !completions_.empty()) Flush();
}

ENGINE_SYSTEM(PublisherSdk);

}  // namespace engine
