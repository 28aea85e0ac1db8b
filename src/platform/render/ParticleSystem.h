// ParticleSystem: a component that emits, moves and ages simple particles (bursts and a steady
// rate, a lifetime, a start speed, size and colour, gravity) in game time, so effects freeze
// while the time scale is 0. A renderer draws particles() of every system in ParticleRegistry:
// a flat array of live particles, in the object's local space or in world space.
#pragma once

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RegistryList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Sprite;

struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  Color color;
  float size = 1.f;
  float age = 0.f;       // seconds lived
  float lifetime = 1.f;  // seconds it lives
  Color startColor;      // its colour at birth
  float startSize = 1.f;
  float rotation = 0.f;         // degrees, in the view's plane
  float angularVelocity = 0.f;  // degrees per second
  float flutterPhase = 0.f;     // radians; a fluttering particle's height follows its cosine
  float flutterSpeed = 0.f;     // radians per second
  // Height over width as drawn: below 1 while a fluttering particle turns edge-on.
  float stretch = 1.f;
};

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 10;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ParticleBurst, time));
    f(ENGINE_FIELD(ParticleBurst, count));
  }
};

// Where particles start and which way they fly: from a point along +Z, from inside a sphere (or
// its +Z half) outwards, or from a disc along +Z spread within `shapeAngle` degrees.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
ENGINE_ENUM(ParticleShape, Point, Sphere, Hemisphere, Cone)
enum class ParticleSpace { Local, World };
ENGINE_ENUM(ParticleSpace, Local, World)
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Behaviour, public RegistryNode<ParticleSystem> {
 public:
  static constexpr float kGravity = 9.81f;

  ~ParticleSystem() override;

  float duration = 1.f;  // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = true;  // plays each time the component becomes active and enabled
  float startDelay = 0.f;
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 1.f;
  Color startColor = Color::White();
  bool colorOverLifetime = false;  // fade from startColor to endColor as particles age
  Color endColor = Color::Clear();
  float colorChangeStart = 0.f;  // share of the life spent in the start colour before the fade
  float endSizeScale = 1.f;      // size at the end of life, as a multiple of the start size
  float gravityModifier = 0.f;
  // Share of the velocity lost per second (air drag: confetti drifts down instead of falling).
  float drag = 0.f;
  // Random spread of each particle's start, as a fraction taken off the value (0: none).
  float startSizeSpread = 0.f;
  float startSpeedSpread = 0.f;
  // Start colours to pick from at random instead of startColor (when not empty).
  std::vector<Color> startColors;
  // A random start angle, and a random spin up to this many degrees per second either way.
  bool randomRotation = false;
  float angularSpeed = 0.f;
  // Particles turn over like paper: their height follows the cosine of a phase that runs at up
  // to this many turns per second (0: flat).
  float flutter = 0.f;
  // The picture each particle shows (its whole texture, tinted by its colour); none: a soft dot.
  std::shared_ptr<Sprite> sprite;
  // Drawn after the UI, over it, without being hidden by the scene (a celebration over a panel).
  bool overUi = false;
  float rateOverTime = 10.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.f;
  float shapeAngle = 25.f;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;
  uint32_t randomSeed = 0;  // 0: a different sequence for each system

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ParticleSystem, duration));
    f(ENGINE_FIELD(ParticleSystem, looping));
    f(ENGINE_FIELD(ParticleSystem, playOnAwake));
    f(ENGINE_FIELD(ParticleSystem, startDelay));
    f(ENGINE_FIELD(ParticleSystem, startLifetime));
    f(ENGINE_FIELD(ParticleSystem, startSpeed));
    f(ENGINE_FIELD(ParticleSystem, startSize));
    f(ENGINE_FIELD(ParticleSystem, startColor));
    f(ENGINE_FIELD(ParticleSystem, colorOverLifetime));
    f(ENGINE_FIELD(ParticleSystem, endColor));
    f(ENGINE_FIELD(ParticleSystem, colorChangeStart));
    f(ENGINE_FIELD(ParticleSystem, endSizeScale));
    f(ENGINE_FIELD(ParticleSystem, gravityModifier));
    f(ENGINE_FIELD(ParticleSystem, drag));
    f(ENGINE_FIELD(ParticleSystem, startSizeSpread));
    f(ENGINE_FIELD(ParticleSystem, startSpeedSpread));
    f(ENGINE_FIELD(ParticleSystem, startColors));
    f(ENGINE_FIELD(ParticleSystem, randomRotation));
    f(ENGINE_FIELD(ParticleSystem, angularSpeed));
    f(ENGINE_FIELD(ParticleSystem, flutter));
    f(ENGINE_FIELD(ParticleSystem, sprite));
    f(ENGINE_FIELD(ParticleSystem, overUi));
    f(ENGINE_FIELD(ParticleSystem, rateOverTime));
    f(ENGINE_FIELD(ParticleSystem, bursts));
    f(ENGINE_FIELD(ParticleSystem, maxParticles));
    f(ENGINE_FIELD(ParticleSystem, shape));
    f(ENGINE_FIELD(ParticleSystem, shapeRadius));
    f(ENGINE_FIELD(ParticleSystem, shapeAngle));
    f(ENGINE_FIELD(ParticleSystem, simulationSpace));
    f(ENGINE_FIELD(ParticleSystem, useUnscaledTime));
    f(ENGINE_FIELD(ParticleSystem, randomSeed));
  }

  // Starts emitting from the cycle's start; a system still emitting goes on as it is, one whose
  // cycle has ended starts a new one beside its live particles. With children, also every
  // particle system below this object. Systems that are not active and enabled stay still.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless told to clear.
  void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // Between Play and Stop, or until a cycle that does not loop has ended and its particles died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }

  // Advances emission and particles by `seconds` (the frame's game time, from the engine).
  void Simulate(float seconds);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& fn);
  void EmitOne(float age);
  void EmitOver(float from, float to, float frameLeft);
  float NextRandom();  // 0..1
  Vector3 RandomDirection(Vector3& offset);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float rateCarry_ = 0.f;  // fraction of a particle owed by the steady rate
  uint32_t random_ = 0;
};

// The systems that have something to simulate or draw, in the order they started.
class ParticleRegistry {
 public:
  static const RegistryList<ParticleSystem>& systems() { return list(); }

 private:
  friend class ParticleSystem;
  static RegistryList<ParticleSystem>& list();
};

}  // namespace engine
