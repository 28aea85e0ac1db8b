// The fail panel (offers a restart) and the win panel (offers the next level), both fading panels
// that show the number of the level they close.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"
#include "ui/PanelManager.h"

#include <cstdint>

namespace Veltrane::Managers::Menu {

class FailPanel : public PanelManager {
 public:
  engine::Ref<engine::Text> levelText;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(FailPanel, levelText));
    f.Method(ENGINE_METHOD(FailPanel, HandleRestartButton));
  }

  // Fades in and shows "Level " and the stored counter plus 1 (a failure leaves it unchanged).
  void Appear(Events::EventArgs* eventArgs) override;
  // The restart button: a medium impulse, fade out, then a reload of the same level.
  void HandleRestartButton();
};

class WinPanel : public PanelManager {
 public:
  engine::Ref<engine::Text> levelText;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(WinPanel, levelText));
    f.Method(ENGINE_METHOD(WinPanel, HandleNextLevel));
  }

  // Fades in and shows "Level " and the stored counter, which the success has already advanced.
  void Appear(Events::EventArgs* eventArgs) override;
  // The next-level button: a success impulse, fade out, then a load of the next level.
  void HandleNextLevel();
};

// The stored level counter: the zero-based index of the level being played. Widened, so the
// one-based numbers shown from it cannot overflow at the counter's largest value.
int64_t StoredLevel();

}  // namespace Veltrane::Managers::Menu
