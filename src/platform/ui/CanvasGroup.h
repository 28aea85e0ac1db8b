// CanvasGroup: fades and switches a whole UI subtree. Alphas of nested groups multiply;
// interactable and blocksRaycasts hold only where every enclosing group allows them.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

namespace engine {

class CanvasGroup final : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Off: nothing in the subtree receives pointer rays (they pass to what lies below).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // The products over this object and its ancestors (enabled groups only).
  static float EffectiveAlpha(const GameObject& object);
  static bool IsInteractable(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);

  template <class F>
  static void Describe(F& f) {
    f("alpha", &CanvasGroup::alpha_);
    f("interactable", &CanvasGroup::interactable_);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
  }

 protected:
  void EngineAwake() override;
  void EngineDestroy() override;

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
