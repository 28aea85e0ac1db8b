// Selectable: the base of buttons, toggles and sliders. It tracks whether the pointer hovers or
// presses it and tints its target graphic for the normal, highlighted, pressed and disabled
// states. It is interactable only when its own flag and every enclosing canvas group allow it.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;  // seconds of real time

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ColorBlock, normalColor));
    f(ENGINE_FIELD(ColorBlock, highlightedColor));
    f(ENGINE_FIELD(ColorBlock, pressedColor));
    f(ENGINE_FIELD(ColorBlock, disabledColor));
    f(ENGINE_FIELD(ColorBlock, colorMultiplier));
    f(ENGINE_FIELD(ColorBlock, fadeDuration));
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag, active and enabled, and no enclosing group that switches interaction off.
  bool IsInteractable() const;

  const Ref<Graphic>& targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);

  SelectionState currentState() const;
  // Re-applies the tint for the current state (after a group's interactable flag changed).
  void RefreshTint(bool instant = false);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  template <class F>
  static void Describe(F& f) {
    f("interactable", &Selectable::interactable_);
    f("targetGraphic", &Selectable::targetGraphic_);
    f("colors", &Selectable::colors_);
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
