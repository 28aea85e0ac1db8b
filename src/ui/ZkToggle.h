// A sliding on/off switch: a release on it flips the value, swaps the knob's sprite and the
// track's colour at once and slides the knob (in real time) to the value's position, then reports
// the new value. State shows by position and colour together, never by colour alone.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

class ZkToggle : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
 public:
  bool value = false;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkToggle, value));
    f(ENGINE_FIELD(ZkToggle, icon));
    f(ENGINE_FIELD(ZkToggle, activeSprite));
    f(ENGINE_FIELD(ZkToggle, passiveSprite));
    f(ENGINE_FIELD(ZkToggle, disablePosition));
    f(ENGINE_FIELD(ZkToggle, enabledPosition));
    f(ENGINE_FIELD(ZkToggle, transitionDuration));
    f(ENGINE_FIELD(ZkToggle, ease));
    f(ENGINE_FIELD(ZkToggle, track));
    f(ENGINE_FIELD(ZkToggle, activeColor));
    f(ENGINE_FIELD(ZkToggle, passiveColor));
  }

  // Shows `isEnabled` without animating and keeps `onValueChanged` (replacing an earlier one).
  void Setup(bool isEnabled, std::function<void(bool)> onValueChanged);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  engine::Image* knob() const { return icon.get(); }
  engine::Image* trackImage() const { return track.get(); }

 private:
  void ShowState();  // the knob's sprite and the track's colour
  void MoveKnob(engine::Vector2 position);
  engine::Vector2 PositionOf(bool on) const { return on ? enabledPosition : disablePosition; }

  engine::Ref<engine::Image> icon;
  engine::AssetRef<engine::Sprite> activeSprite;
  engine::AssetRef<engine::Sprite> passiveSprite;
  engine::Vector2 disablePosition{0, 0};
  engine::Vector2 enabledPosition{0, 0};
  float transitionDuration = 0.4f;
  engine::Ease ease = engine::Ease::InOutBack;
  std::function<void(bool)> onValueChanged;
  engine::Tween transition;
  engine::Ref<engine::Image> track;  // optional: the switch's body, coloured by the state
  engine::Color activeColor{0.24f, 0.80f, 0.42f, 1.f};
  engine::Color passiveColor{0.23f, 0.25f, 0.38f, 1.f};
};
