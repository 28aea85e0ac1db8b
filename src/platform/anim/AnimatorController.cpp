/*
 * Finds an animator controller's states and parameters by name, and checks a loaded controller
 * while turning its names into indices. Validate leans on both lookups, which return the first
 * match or -1, and writes what it finds into the layers, states, transitions and conditions
 * themselves. Those indices are positions in the vectors, so reordering or removing entries means
 * calling Validate again. It throws at the first problem it meets.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

void AnimatorController::Validate() {
  using Fail = std::invalid_argument;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty()) throw Fail("parameter " + std::to_string(i) + " has no name");
    // The lookup returns the first match, so a repeat shows itself: with "Run" at 0 and 2, index 2
    // finds 0 and is refused.
    if (FindParameter(parameters[i].name) != static_cast<int>(i))
      throw Fail("parameter '" + parameters[i].name + "' is listed twice");
  }
  size_t most = 0;
  for (size_t l = 0; l < layers.size(); ++l) {
    AnimatorLayer& layer = layers[l];
    const std::string where = "layer " + std::to_string(l) + " ('" + layer.name + "')";
    if (layer.states.empty()) throw Fail(where + " has no states");
    for (size_t s = 0; s < layer.states.size(); ++s)
      if (layer.FindState(layer.states[s].name) != static_cast<int>(s))
        throw Fail(where + ": state '" + layer.states[s].name + "' is listed twice");
    // Index 0 exists here because a layer without states was refused above.
    layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
    if (layer.defaultIndex < 0)
      throw Fail(where + ": default state '" + layer.defaultState + "' does not exist");
    for (AnimatorState& state : layer.states) {
      const std::string in = where + ", state '" + state.name + "'";
      if (state.motion) most = std::max(most, state.motion->curves.size());
      // Cleared first, so a second Validate after the name was removed leaves no old index behind.
      state.speedParameterIndex = -1;
      if (!state.speedParameter.empty()) {
        state.speedParameterIndex = FindParameter(state.speedParameter);
        if (state.speedParameterIndex < 0 ||
            parameters[state.speedParameterIndex].type != AnimatorParameterType::Float)
          throw Fail(in + ": speed parameter '" + state.speedParameter +
                     "' is not a float parameter");
      }
      for (AnimatorTransition& t : state.transitions) {
        // Targets are looked up in this layer alone, so a transition cannot lead into another
        // layer.
        t.toIndex = layer.FindState(t.to);
        if (t.toIndex < 0) throw Fail(in + ": transition to unknown state '" + t.to + "'");
        if (t.conditions.empty() && !t.hasExitTime)  // it would fire on every frame
          throw Fail(in + ": transition to '" + t.to + "' needs a condition or an exit time");
        for (AnimatorCondition& c : t.conditions) {
          c.parameterIndex = FindParameter(c.parameter);
          if (c.parameterIndex < 0)
            throw Fail(in + ": condition on unknown parameter '" + c.parameter + "'");
          const auto type = parameters[c.parameterIndex].type;
          const bool flag =
              type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
          const bool test = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
          // Greater on a Bool gives flag true and test false, If on an Int the reverse; both are
          // refused.
          if (flag != test)
            throw Fail(in + ": condition on '" + c.parameter +
                       "' does not suit its parameter type");
        }
      }
    }
  }
  // Stored only once everything has passed; a throw keeps the earlier value.
  maxCurves_ = most;
}

ENGINE_REGISTER(AnimatorController);

}  // namespace engine
