// Runs TimeManager's time-scale ease once per frame on the unscaled frame time.
#pragma once

#include "core/utility/TimeManager.h"
#include "platform/app/System.h"

class TimeScaleSystem : public engine::System {
 public:
  explicit TimeScaleSystem(engine::Engine& engine) : engine_(engine) {}

  void Start(float from, float to, float duration, TimeManager::Ease ease);
  void Stop() { running_ = false; }
  bool running() const { return running_; }
  void OnAfterUpdate() override;

 private:
  engine::Engine& engine_;
  bool running_ = false;
  float from_ = 1.f, to_ = 1.f, duration_ = 0.f;
  double startTime_ = 0;
  TimeManager::Ease ease_ = &TimeManager::OutQuad;
};
