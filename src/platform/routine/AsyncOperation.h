// An operation that completes on a later frame (scene loads and unloads); routines can wait on it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  // Runs `action` when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> action) {
    if (done_) action();
    else completed_.push_back(std::move(action));
  }
  // Called by whoever owns the operation.
  void Complete() {
    if (done_) return;
    done_ = true;
    auto actions = std::move(completed_);
    for (auto& a : actions) a();
  }

 private:
  bool done_ = false;
  float progress_ = 0.f;
  std::vector<std::function<void()>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
