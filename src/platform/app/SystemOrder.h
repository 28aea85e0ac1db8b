// The frame order of the engine's systems, one place each, top to bottom. Every phase of
// Engine::Step calls its hook on the systems in this order; systems are created in this order and
// destroyed in reverse. A system names its place as `static constexpr SystemOrder kOrder`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class SystemOrder : uint8_t {
  // Input and UI events (OnInput), after the input state is updated.
  UiEvents,      // UiEventSystem: presses, drags and clicks on the interface come first...
  PointerPress,  // PointerPress: ...so a press the interface took never reaches a collider
  PublisherSdk,  // PublisherSdk: the ready notification; it also writes its log at OnEndOfFrame
  // Fixed steps (OnFixedStep), after each step's FixedUpdate.
  Physics,  // PhysicsWorld: bodies, then trigger contacts
  // After Update, routines and delayed calls (OnAfterUpdate): tweens and timers, then animation.
  Tweens,     // TweenSystem
  Timers,     // TimerSystem
  Animators,  // AnimatorUpdater
  Particles,  // ParticleUpdater
  // After LateUpdate (OnAfterLateUpdate).
  UiLayout,        // UiSystem: lays out the rectangles moved this frame
  VirtualCameras,  // VirtualCameraSystem: cameras follow their targets, brains take the live one
  // Render (OnRender).
  Render,  // RenderSystem
  Audio,   // AudioSystem: mixes the frame's sound
};

inline constexpr size_t kSystemCount = static_cast<size_t>(SystemOrder::Audio) + 1;

}  // namespace engine
