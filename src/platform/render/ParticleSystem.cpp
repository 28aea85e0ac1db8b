#include "platform/render/ParticleSystem.h"

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinimumCycle = 0.01f;  // keeps a looping zero-length cycle from spinning
uint32_t gSeedCounter = 0x9E3779B9u;

}  // namespace

RegistryList<ParticleSystem>& ParticleRegistry::list() {
  static RegistryList<ParticleSystem> systems;
  return systems;
}

ParticleSystem::~ParticleSystem() {
  ParticleRegistry::list().Unlink(*this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
  fn(*this);
  if (!withChildren) return;
  // Depth-first below this object; other particle systems on this object are its peers and play
  // with it too.
  for (const auto& c : gameObject().components())
    if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p != this) fn(*p);
  struct Walker {
    F& fn;
    void Visit(Transform& t) {
      for (int i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        for (const auto& c : child->gameObject().components())
          if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) fn(*p);
        Visit(*child);
      }
    }
  };
  Walker{fn}.Visit(transform());
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (!p.isActiveAndEnabled() || p.emitting_) return;
    if (!p.random_) p.random_ = p.randomSeed ? p.randomSeed : (gSeedCounter += 0x6D2B79F5u);
    p.playing_ = p.emitting_ = true;
    p.time_ = 0.f;
    p.rateCarry_ = 0.f;
    p.delayLeft_ = std::max(0.f, p.startDelay);
    p.particles_.reserve(static_cast<size_t>(std::max(0, p.maxParticles)));
    ParticleRegistry::list().Link(p);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
  ForSelfAndChildren(withChildren, [how](ParticleSystem& p) {
    p.playing_ = p.emitting_ = false;
    if (how == ParticleStop::StopEmittingAndClear) p.particles_.clear();
    if (p.particles_.empty()) ParticleRegistry::list().Unlink(p);
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.particles_.clear();
    if (!p.playing_) ParticleRegistry::list().Unlink(p);
  });
}

void ParticleSystem::Emit(int count) {
  if (!random_) random_ = randomSeed ? randomSeed : (gSeedCounter += 0x6D2B79F5u);
  for (int i = 0; i < count; ++i) EmitOne(0.f);
  if (!particles_.empty() && isActiveAndEnabled()) ParticleRegistry::list().Link(*this);
}

float ParticleSystem::NextRandom() {
  random_ ^= random_ << 13;  // xorshift32: effects never disturb the game's own random sequence
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) / 16777216.f;
}

Vector3 ParticleSystem::RandomDirection(Vector3& offset) {
  offset = Vector3(0, 0, 0);
  switch (shape) {
    case ParticleShape::Point:
      return math::kForward;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      const float z = 2.f * NextRandom() - 1.f;
      const float a = 2.f * math::kPi * NextRandom();
      const float r = std::sqrt(std::max(0.f, 1.f - z * z));
      Vector3 d(r * std::cos(a), r * std::sin(a),
                shape == ParticleShape::Hemisphere ? std::fabs(z) : z);
      offset = d * (shapeRadius * std::cbrt(NextRandom()));
      return d;
    }
    case ParticleShape::Cone: {
      const float a = 2.f * math::kPi * NextRandom();
      const float radial = std::sqrt(NextRandom());
      offset = Vector3(std::cos(a), std::sin(a), 0.f) * (shapeRadius * radial);
      // Particles from the rim spread at the full angle, from the centre straight ahead.
      const float spread = std::tan(std::clamp(shapeAngle, 0.f, 89.f) * math::kDeg2Rad) * radial;
      return glm::normalize(Vector3(std::cos(a) * spread, std::sin(a) * spread, 1.f));
    }
  }
  return math::kForward;
}

void ParticleSystem::EmitOne(float age) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  if (age >= startLifetime) return;  // born and gone within one frame
  Vector3 offset;
  Vector3 dir = RandomDirection(offset);
  Particle p;
  const float speed = startSpeed * (1.f - std::clamp(startSpeedSpread, 0.f, 1.f) * NextRandom());
  p.position = offset;
  p.velocity = dir * speed;
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().TransformDirection(dir) * speed;
  }
  p.startColor = startColor;
  if (!startColors.empty()) {
    const auto pick = static_cast<size_t>(NextRandom() * static_cast<float>(startColors.size()));
    p.startColor = startColors[std::min(pick, startColors.size() - 1)];
  }
  p.color = p.startColor;
  p.startSize = startSize * (1.f - std::clamp(startSizeSpread, 0.f, 1.f) * NextRandom());
  p.size = p.startSize;
  if (randomRotation) p.rotation = 360.f * NextRandom();
  p.angularVelocity = angularSpeed * (2.f * NextRandom() - 1.f);
  if (flutter > 0.f) {
    p.flutterPhase = math::kTwoPi * NextRandom();
    p.flutterSpeed = math::kTwoPi * flutter * (0.5f + 0.5f * NextRandom());
  }
  p.lifetime = std::max(startLifetime, 0.f);
  p.age = age;
  p.position += p.velocity * age;
  particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to, float frameLeft) {
  // Each particle starts at its own moment inside the slice and has lived the rest of the
  // frame by its end, so a steady stream is evenly spaced whatever the frame length.
  const float rate = std::max(rateOverTime, 0.f);
  const float before = rateCarry_;
  rateCarry_ += rate * (to - from);
  // A hair of slack so that 20 per second over ten 0.1-second frames makes 20, not 19.
  const int steady = static_cast<int>(rateCarry_ + 1e-4f);
  rateCarry_ -= static_cast<float>(steady);
  for (int k = 0; k < steady; ++k) {
    const float at = from + (static_cast<float>(k + 1) - before) / rate;
    EmitOne(std::max(0.f, to - at) + frameLeft);
  }
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) EmitOne(to - b.time + frameLeft);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.f)) return;  // a stopped clock freezes the effect as it stands
  // Age what lives first; particles born this frame are placed where they are at its end.
  const Vector3 fall(0.f, -kGravity * gravityModifier * seconds, 0.f);
  const float keep = drag > 0.f ? std::exp(-drag * seconds) : 1.f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter to a renderer; removal stays O(1)
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + fall) * keep;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
    p.flutterPhase += p.flutterSpeed * seconds;
    ++i;
  }
  const float cycle = std::max(duration, kMinimumCycle);
  float left = seconds;
  if (emitting_ && delayLeft_ > 0.f) {
    const float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  while (emitting_ && left > 0.f) {
    const float slice = std::min(left, cycle - time_);
    left -= slice;
    EmitOver(time_, time_ + slice, left);
    time_ += slice;
    if (time_ >= cycle) {
      if (looping)
        time_ = 0.f;
      else
        emitting_ = false;
    }
  }
  const float hold = std::clamp(colorChangeStart, 0.f, 0.999f);
  for (Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    p.size = p.startSize * math::Lerp(1.f, endSizeScale, t);
    if (colorOverLifetime)
      p.color = Lerp(p.startColor, endColor, std::max(0.f, t - hold) / (1.f - hold));
    // Never quite edge-on, so a turning piece stays visible.
    p.stretch = flutter > 0.f ? 0.15f + 0.85f * std::fabs(std::cos(p.flutterPhase)) : 1.f;
  }
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    ParticleRegistry::list().Unlink(*this);
  }
}

void ParticleSystem::EngineEnable() {
  Behaviour::EngineEnable();
  if (playOnAwake) Play(false);
}

void ParticleSystem::EngineDisable() {
  Stop(false, ParticleStop::StopEmittingAndClear);
  Behaviour::EngineDisable();
}

// Advances every live particle system once per frame, after Update and the tweens.
class ParticleUpdater : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Particles;
  explicit ParticleUpdater(Engine& engine) : engine_(engine) {}
  void OnAfterUpdate() override {
    const TimeState& t = engine_.time();
    ParticleRegistry::systems().ForEach([&](ParticleSystem& p) {
      p.Simulate(p.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    });
  }

 private:
  Engine& engine_;
};

ENGINE_SYSTEM(ParticleUpdater);
ENGINE_REGISTER(ParticleSystem);

}  // namespace engine
