// The publisher SDK's local stand-in: a ready notification after start-up, level notifications
// appended as JSON lines to "analytics.jsonl" in the data folder (and, for tests that ask for it,
// kept in a recording list), and the remote configuration: values by key, read at start-up from
// "remote-config.json" in the data folder or set by a test.
#pragma once

#include "platform/app/System.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct SdkNotification {
  enum class Kind { LevelStarted, LevelCompleted, LevelFailed };
  Kind kind;
  int64_t level;
  std::string customText;
  int64_t frame;  // the frame on which it was sent
};

class PublisherSdk : public System {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  // The file before the current one: once analytics.jsonl would pass the size limit it is renamed
  // to this (replacing the one before), so the log never holds much more than twice the limit.
  static constexpr const char* kOldAnalyticsFile = "analytics.1.jsonl";
  static constexpr size_t kAnalyticsLimit = 1024 * 1024;
  // One JSON object of keys and plain values (text, numbers, true/false), as the publisher's
  // remote configuration would deliver them: { "BonusMovePrice": 300 }.
  static constexpr const char* kRemoteConfigFile = "remote-config.json";

  // Input phase, after the UI and world presses; it writes its log at the end of the frame.
  static constexpr SystemOrder kOrder = SystemOrder::PublisherSdk;

  explicit PublisherSdk(Engine& engine);
  ~PublisherSdk() override;

  // Each listener is called once, on the main thread, on a frame after Initialize.
  void AddReadyListener(Action listener);
  // Starts the SDK and reads the remote configuration file, if there is one; the ready
  // notification arrives at the start of a later frame, once.
  void Initialize();
  bool isInitialized() const { return initFrame_ >= 0; }
  bool isReady() const { return ready_; }

  // Level notifications. They never block the frame: lines are buffered and appended at the end
  // of the frame with one write; the completion action runs then.
  void LevelStarted(int64_t level, Action onComplete = {}, std::string_view customText = "");
  void LevelCompleted(int64_t level, Action onComplete = {}, std::string_view customText = "");
  void LevelFailed(int64_t level, Action onComplete = {}, std::string_view customText = "");

  // Where analytics.jsonl goes; by default the data folder (that of the open preference store).
  void SetDataFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path AnalyticsFile() const;

  // Where analytics.jsonl starts over; kAnalyticsLimit unless changed (tests use a small one).
  void SetAnalyticsLimit(size_t bytes) { analyticsLimit_ = bytes; }

  // The remote configuration value under `key` in its text form (numbers as written, true/false
  // as "true"/"false"), or nothing when the configuration has no such key.
  std::optional<std::string> RemoteValue(std::string_view key) const;
  void SetRemoteValue(std::string key, std::string value);
  void ClearRemoteValues() { remoteValues_.clear(); }

  // The recording sink for tests: every notification sent in this engine while recording is on,
  // in order. Off by default, so a long run keeps no list that grows with every level.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<SdkNotification>& recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }

  // Appends what is buffered now (also done at every end of frame and on shutdown).
  void Flush();

  void OnInput() override;
  void OnEndOfFrame() override;

 private:
  void Send(SdkNotification::Kind kind, int64_t level, Action onComplete,
            std::string_view customText);
  void StartOverWhenFull(const std::filesystem::path& file);
  void ReadRemoteConfig();

  Engine& engine_;
  int64_t initFrame_ = -1;
  bool ready_ = false;
  std::vector<Action> readyListeners_;
  bool recording_ = false;
  std::vector<SdkNotification> recorded_;
  std::vector<Action> completions_;
  std::string buffer_;  // JSON lines waiting for the end of the frame
  std::filesystem::path folder_;
  bool failing_ = false;
  size_t analyticsLimit_ = kAnalyticsLimit;
  bool renameFailing_ = false;
  std::map<std::string, std::string, std::less<>> remoteValues_;
};

}  // namespace engine
