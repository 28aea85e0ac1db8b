// Toggle: an on/off switch flipped by a click. Its check graphic shows the on state, its label
// (optional) names it, and its value-changed event receives the new state.
#pragma once

#include "platform/data/DataEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Changes the state; the event runs only when the state changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  DataEvent& onValueChanged() { return onValueChanged_; }

  const Ref<Graphic>& graphic() const { return graphic_; }
  void SetGraphic(Graphic* g);
  Text* label() const;
  void SetLabel(Text* label) { label_ = label; }

  void OnPointerClick(PointerEventData& eventData) override;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f("isOn", &Toggle::isOn_);
    f("graphic", &Toggle::graphic_);
    f("label", &Toggle::label_);
    f("onValueChanged", &Toggle::onValueChanged_);
  }

 protected:
  void EngineAwake() override;

 private:
  void ShowState();
  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<Text> label_;
  DataEvent onValueChanged_;
};

}  // namespace engine
