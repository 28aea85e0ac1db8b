/*
 * Counts a text from one number to another with a tween, replacing any count still running.
 */
#include "ui/IncrementText.h"

#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

#include <string>

void IncrementText::SetValue(float from, float to) {
  incrementTween.Kill(false);
  incrementTween =
      engine::tween::Number(
          from, to, duration,
          [this](float v) {
            // The cast drops the fraction, so 12.9 is shown as 12.
            myText->SetText(before + std::to_string(static_cast<long long>(v)) + after);
          })
          .SetEase(ease)
          .SetUpdate(true);
}

ENGINE_REGISTER(IncrementText);
