// AnimatorController: a data asset of parameters and layers of states. Each state plays a clip
// and leaves for another state when a transition's conditions hold (and its exit time is reached).
//
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "Run", "type": "Bool" }, { "name": "Speed", "type": "Float" } ],
//     "layers": [ { "name": "Base", "defaultState": "Idle", "states": [
//       { "name": "Idle", "motion": { "asset": "anim/Idle.asset" },
//         "transitions": [ { "to": "Run", "conditions": [ { "parameter": "Run", "mode": "If" } ] }
//         ] },
//       { "name": "Run", "motion": { "asset": "anim/Run.asset" }, "speedParameter": "Speed",
//         "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Run", "mode": "IfNot" }
//         ] } ] } ] } ] }
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/data/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorParameter, name));
    f(ENGINE_FIELD(AnimatorParameter, type));
    f(ENGINE_FIELD(AnimatorParameter, defaultFloat));
    f(ENGINE_FIELD(AnimatorParameter, defaultInt));
    f(ENGINE_FIELD(AnimatorParameter, defaultBool));
  }
};

// If / IfNot test a bool or a trigger; Greater, Less, Equals and NotEqual compare a float or an
// int with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;
  int parameterIndex = -1;  // filled in by Validate
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorCondition, parameter));
    f(ENGINE_FIELD(AnimatorCondition, mode));
    f(ENGINE_FIELD(AnimatorCondition, threshold));
  }
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;  // normalised time of the state (1: the end of its clip)
  int toIndex = -1;      // filled in by Validate
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorTransition, to));
    f(ENGINE_FIELD(AnimatorTransition, conditions));
    f(ENGINE_FIELD(AnimatorTransition, hasExitTime));
    f(ENGINE_FIELD(AnimatorTransition, exitTime));
  }
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> motion;  // may be empty: the state then moves nothing
  float speed = 1.f;
  std::string speedParameter;  // a float parameter that multiplies the speed, if set
  std::vector<AnimatorTransition> transitions;
  int speedParameterIndex = -1;  // filled in by Validate
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorState, name));
    f(ENGINE_FIELD(AnimatorState, motion));
    f(ENGINE_FIELD(AnimatorState, speed));
    f(ENGINE_FIELD(AnimatorState, speedParameter));
    f(ENGINE_FIELD(AnimatorState, transitions));
  }
  float length() const { return motion ? motion->length : 0.f; }
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  int defaultIndex = 0;  // filled in by Validate
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorLayer, name));
    f(ENGINE_FIELD(AnimatorLayer, defaultState));
    f(ENGINE_FIELD(AnimatorLayer, states));
  }
  int FindState(std::string_view name) const;
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AnimatorController, parameters));
    f(ENGINE_FIELD(AnimatorController, layers));
  }

  // Resolves names to indices. Throws std::invalid_argument naming a layer without states, a
  // duplicate state or parameter, or a default state, transition target or parameter that does
  // not exist (or a condition that does not suit its parameter's type).
  void Validate();
  void OnLoaded() override { Validate(); }

  int FindParameter(std::string_view name) const;
  // The most curves any state's clip has, so an animator can size its bindings once.
  size_t maxCurves() const { return maxCurves_; }

 private:
  size_t maxCurves_ = 0;
};

}  // namespace engine
