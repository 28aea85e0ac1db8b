// An operation that completes on a later frame (scene loads and unloads); routines can wait on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  // Runs `action` when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> action) {
    if (done_)
      action();
    else
      completed_.push_back(std::move(action));
  }
  // Whether it ended without doing its work (a scene file that would not load), and why.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Called by whoever owns the operation.
  void Complete() {
    if (done_) return;
    done_ = true;
    auto actions = std::move(completed_);
    for (auto& a : actions) a();
  }
  // Completes it as failed: waiters resume, and can tell it did not succeed.
  void Fail(std::string reason) {
    if (done_) return;
    error_ = reason.empty() ? "failed" : std::move(reason);
    Complete();
  }

 private:
  std::string error_;
  bool done_ = false;
  float progress_ = 0.f;
  std::vector<std::function<void()>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
