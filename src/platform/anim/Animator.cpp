/*
 * Plays a controller's state machine on an object, keeping a state and running time per layer and
 * a value per parameter. Once a frame the updater advances each enabled animator: time moves on,
 * at most one transition per layer fires, and the resulting state's curves are written through
 * bindings resolved when it was entered. Setup must come before any of this, because layers,
 * values and bindings are indexed by the controller's own order.
 */
#include "platform/anim/Animator.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RegistryList<Animator>& AnimatorRegistry::list() {
  static RegistryList<Animator> animators;
  return animators;
}

// Unlinking here as well keeps a destroyed animator out of the registry, however it came to be
// destroyed.
Animator::~Animator() {
  AnimatorRegistry::list().Unlink(*this);
}

// Does nothing while the controller is unchanged, so callers may repeat it freely. A different
// controller discards layer states and bindings and returns parameters to its defaults.
void Animator::Setup() {
  const AnimatorController* c = controller.get();
  if (c == setUpFor_) return;
  setUpFor_ = c;
  layers_.assign(c ? c->layers.size() : 0, LayerRun{});
  values_.clear();
  bindings_.clear();
  if (!c) return;
  for (const AnimatorParameter& p : c->parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  bindings_.reserve(c->maxCurves() * c->layers.size());
}

void Animator::EngineAwake() {
  Behaviour::EngineAwake();
  Setup();
}

// Setup comes before the reset because a controller assigned while disabled can change the number
// of layers. With the same controller, parameter values survive being switched off and on.
void Animator::EngineEnable() {
  Behaviour::EngineEnable();
  Setup();
  // Each time it comes back on, every layer starts over in its default state.
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].state = -1;
  AnimatorRegistry::list().Link(*this);
}

void Animator::EngineDisable() {
  AnimatorRegistry::list().Unlink(*this);
  Behaviour::EngineDisable();
}

// Both indices must be valid for the set-up controller. Nothing is written to the object until
// Apply.
void Animator::Enter(int layer, int state, float seconds) {
  layers_[layer] = {state, seconds};
  Bind(layer);
}

// Replaces this layer's bindings and leaves the others alone. Searching for targets once per entry
// spares Apply that work, but a child added later is found only when the state is entered again.
void Animator::Bind(int layer) {
  std::erase_if(bindings_, [layer](const Binding& b) { return b.layer == layer; });
  const AnimatorState& state = setUpFor_->layers[layer].states[layers_[layer].state];
  // A state without a motion drives nothing; its predecessor's bindings are already gone.
  if (!state.motion) return;
  for (const ClipCurve& curve : state.motion->curves) {
    Transform* at = curve.path.empty() ? &transform() : transform().Find(curve.path);
    Component* target = nullptr;
    const std::string_view type =
        curve.component.empty() ? std::string_view("Transform") : curve.component;
    if (at) {
      if (type == "Transform")
        target = at;
      else
        for (const auto& c : at->gameObject().components())
          if (c->IsAlive() && c->TypeName() == type) {
            target = c.get();
            break;
          }
    }
    const AnimatedFloat* access = FindAnimatedFloat(type, curve.property);
    if (!target || !access) {
      // Param shares this flag, so an animator logs one warning in all for missing curves and
      // parameters.
      if (!warned_)
        log::Warn("animator on '" + name() + "': clip '" + state.motion->path() + "' drives " +
                  std::string(type) + " '" + curve.property + "' at '" + curve.path +
                  "', which is not there; the curve is skipped");
      warned_ = true;
      continue;
    }
    // The component is held through a Ref, which Apply checks before writing, since it may die
    // while the state plays.
    bindings_.push_back({layer, &curve.curve, access, Ref<Component>(target)});
  }
}

void Animator::Apply(int layer) {
  const AnimatorState& state = setUpFor_->layers[layer].states[layers_[layer].state];
  if (!state.motion) return;
  const AnimationClip& clip = *state.motion;
  float t = layers_[layer].time;
  // Only the sampling time is wrapped or clamped; the layer's time runs on. At time 5 with length
  // 2, a looping clip samples 1 and another samples 2.
  if (clip.length > 0.f) t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
  for (const Binding& b : bindings_)
    if (b.layer == layer)
      if (Component* c = b.target.get()) b.access->set(*c, b.curve->Evaluate(t));
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const Value& v = values_[c.parameterIndex];
  const bool isInt = setUpFor_->parameters[c.parameterIndex].type == AnimatorParameterType::Int;
  // Converting integers lets one set of comparisons serve both numeric types.
  const float n = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case ConditionMode::If:
      return v.b;
    case ConditionMode::IfNot:
      return !v.b;
    case ConditionMode::Greater:
      return n > c.threshold;
    case ConditionMode::Less:
      return n < c.threshold;
    case ConditionMode::Equals:
      return n == c.threshold;
    case ConditionMode::NotEqual:
      return n != c.threshold;
  }
  return false;
}

void Animator::Advance(float seconds) {
  Setup();
  if (!setUpFor_) return;
  for (int l = 0; l < layerCount(); ++l) {
    const AnimatorLayer& layer = setUpFor_->layers[l];
    // A negative state means not entered yet, so the default state is bound on the first advance
    // after enabling.
    if (layers_[l].state < 0) Enter(l, layer.defaultIndex, 0.f);
    const AnimatorState& state = layer.states[layers_[l].state];
    float rate = speed * state.speed;
    // The factors multiply: speed 2, state speed 0.5 and parameter 3 give rate 3, so 0.1 seconds
    // adds 0.3.
    if (state.speedParameterIndex >= 0) rate *= values_[state.speedParameterIndex].f;
    layers_[l].time += seconds * rate;
    const float length = state.length();
    // Not wrapped: 5 seconds into a length of 2 reads 2.5, so an exit time of 2 waits for two
    // passes. A state without length counts as finished.
    const float normalized = length > 0.f ? layers_[l].time / length : 1.f;
    // The first passing transition in list order wins, and a chain of them takes one frame per
    // step. Without conditions, the exit time alone decides; with neither, it fires at once.
    for (const AnimatorTransition& t : state.transitions) {
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const auto& c) { return Holds(c); }))
        continue;
      // Layers run in order, so a trigger spent by layer 0 is already false for layer 1.
      for (const AnimatorCondition& c :
           t.conditions)  // a trigger is spent by the transition it fires
        if (setUpFor_->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger)
          values_[c.parameterIndex].b = false;
      Enter(l, t.toIndex, 0.f);
      break;
    }
    // Applied after the transitions, so a new state's opening pose shows this frame. Where layers
    // drive the same property, the later layer wins.
    Apply(l);
  }
}

// Writes the pose at once instead of waiting for the next frame. On a 2-second state, a
// normalizedTime of 0.25 starts at 0.5 seconds. An unknown state or layer leaves playback as it
// was.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Setup();
  const int index = setUpFor_ && layer >= 0 && layer < layerCount()
                        ? setUpFor_->layers[layer].FindState(state)
                        : -1;
  if (index < 0) {
    log::Warn("animator on '" + name() + "' has no state '" + std::string(state) + "' on layer " +
              std::to_string(layer));
    return;
  }
  Enter(layer, index, normalizedTime * setUpFor_->layers[layer].states[index].length());
  Apply(layer);
}

Animator::Value* Animator::Param(std::string_view paramName, AnimatorParameterType type) {
  return const_cast<Value*>(static_cast<const Animator*>(this)->Param(paramName, type));
}

const Animator::Value* Animator::Param(std::string_view paramName,
                                       AnimatorParameterType type) const {
  // Even a read may be the first use of a controller, so its defaults are set up here.
  const_cast<Animator*>(this)->Setup();
  const int i = setUpFor_ ? setUpFor_->FindParameter(paramName) : -1;
  // `values_` runs parallel to the parameters. The type must match too: SetFloat on an integer
  // parameter changes nothing.
  if (i >= 0 && setUpFor_->parameters[i].type == type) return &values_[i];
  if (!warned_)
    log::Warn("animator on '" + name() + "' has no parameter '" + std::string(paramName) +
              "' of that type; the call is ignored");
  warned_ = true;
  return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) {
  if (Value* p = Param(n, AnimatorParameterType::Float)) p->f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (Value* p = Param(n, AnimatorParameterType::Int)) p->i = v;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (Value* p = Param(n, AnimatorParameterType::Bool)) p->b = v;
}
// Stays set across frames until a transition that tests it fires or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view n) {
  if (Value* p = Param(n, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (Value* p = Param(n, AnimatorParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(std::string_view n) const {
  const Value* p = Param(n, AnimatorParameterType::Float);
  return p ? p->f : 0.f;
}
int Animator::GetInteger(std::string_view n) const {
  const Value* p = Param(n, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view n) const {
  const Value* p = Param(n, AnimatorParameterType::Bool);
  return p && p->b;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  // Gives the returned reference something lasting to name when no state has been entered.
  static const std::string kNone;
  if (!setUpFor_ || layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return kNone;
  return setUpFor_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const std::string& current = GetCurrentStateName(layer);
  // A layer without a state matches nothing, even an empty name.
  return !current.empty() && current == state;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
  if (GetCurrentStateName(layer).empty()) return 0.f;
  const float length = setUpFor_->layers[layer].states[layers_[layer].state].length();
  // Unwrapped like the value Advance compares with exit times, so loops count past 1.
  return length > 0.f ? layers_[layer].time / length : 1.f;
}

bool Animator::HasState(std::string_view state, int layer) const {
  const_cast<Animator*>(this)->Setup();
  return setUpFor_ && layer >= 0 && layer < layerCount() &&
         setUpFor_->layers[layer].FindState(state) >= 0;
}

// Advances every live animator once per frame, after Update and the tweens.
class AnimatorUpdater : public System {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Animators;
  explicit AnimatorUpdater(Engine& engine) : engine_(engine) {}
  void OnAfterUpdate() override {
    const TimeState& t = engine_.time();
    AnimatorRegistry::animators().ForEach([&](Animator& a) {
      engine_.Guard(&a, "Animator", [&] {
        // The clock is picked every frame, so a change of updateMode takes effect on the next
        // advance.
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime
                                                                   : t.deltaTime);
      });
    });
  }

 private:
  Engine& engine_;
};

ENGINE_SYSTEM(AnimatorUpdater);
ENGINE_REGISTER(Animator);

}  // namespace engine
