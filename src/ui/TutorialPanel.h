// The control hint before each level: the hint of the game's input scheme shows from each reload
// until play begins.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "ui/PanelManager.h"

#include <vector>

class TutorialPanel : public Veltrane::Managers::Menu::PanelManager {
 public:
  // One hint per input scheme, at the scheme's value minus 1 (Tap at 0 ... Joystick at 5).
  std::vector<engine::Ref<engine::GameObject>> tutorialPanels;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(TutorialPanel, tutorialPanels));
  }

  // Subscribes to the level events, shows the scheme's hint and fades in.
  void Initialize() override;

  void Hide(Veltrane::Managers::Events::EventArgs* args);
  void Show(Veltrane::Managers::Events::EventArgs* args);
  int TutorialId() const { return tutorialId; }

 private:
  int tutorialId = -1;
};
