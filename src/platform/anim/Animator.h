// Animator: a component that runs an AnimatorController on its object: a current state per layer,
// bool, float, int and trigger parameters, and the state's clip applied to the object's animated
// properties every frame (after Update and the tweens). Transitions switch at once; there is no
// cross-fade between states.
//
//   animator->Play("Open");             // layer 0, from the start
//   animator->SetBool("Run", true);     // transitions read it in the next update
#pragma once

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimatorController.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RegistryList.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Normal follows game time (stands still at time scale 0); UnscaledTime runs in real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

class Animator : public Behaviour, public RegistryNode<Animator> {
 public:
  ~Animator() override;

  AssetRef<AnimatorController> controller;
  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Animator, controller));
    f(ENGINE_FIELD(Animator, speed));
    f(ENGINE_FIELD(Animator, updateMode));
  }

  // Enters `state` on `layer` at `normalizedTime` (0: its start) and applies that pose at once.
  // A state the layer lacks is refused with a warning.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);

  // Parameters. A name the controller lacks (or of another type) is ignored, with one warning
  // per animator; getters then return the type's zero.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // The current state's name, or empty for a layer that does not exist.
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // Seconds into the current state divided by its clip's length (grows past 1 on a loop).
  float GetCurrentNormalizedTime(int layer = 0) const;
  bool HasState(std::string_view state, int layer = 0) const;

  // Advances every layer by `seconds` (the engine calls it once per frame).
  void Advance(float seconds);

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  struct Value {
    float f = 0.f;
    int32_t i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    float time = 0.f;  // seconds into the state
  };
  struct Binding {
    int layer;
    const AnimationCurve* curve;
    const AnimatedFloat* access;
    Ref<Component> target;
  };
  void Setup();
  void Enter(int layer, int state, float seconds);
  void Bind(int layer);
  void Apply(int layer);
  bool Holds(const AnimatorCondition& c) const;
  Value* Param(std::string_view name, AnimatorParameterType type);
  const Value* Param(std::string_view name, AnimatorParameterType type) const;

  const AnimatorController* setUpFor_ = nullptr;
  std::vector<LayerRun> layers_;
  std::vector<Value> values_;
  std::vector<Binding> bindings_;  // capacity fixed at set-up, so entering a state never allocates
  mutable bool warned_ = false;
};

// The animators that are active and enabled, in the order they became so.
class AnimatorRegistry {
 public:
  static const RegistryList<Animator>& animators() { return list(); }

 private:
  friend class Animator;
  static RegistryList<Animator>& list();
};

}  // namespace engine
