// Clocks the engine reads once per frame: the real one for the app, a manual one for tests.
#pragma once

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start; never goes back.
  virtual double Now() = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double Now() override;

 private:
  double start_;
};

// Time moves only when told; tests step frames of a chosen length, deterministically.
class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
