// The loading panel: does not fade; it closes the iris when a reload starts and opens it when the
// new level is in place.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "ui/LooneyToonsScript.h"
#include "ui/PanelManager.h"

namespace Veltrane::Managers::Menu {

class LoadingPanel : public PanelManager {
 public:
  engine::Ref<LooneyToonsScript> looneyToons;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(LoadingPanel, looneyToons));
    f.Method(ENGINE_METHOD(LoadingPanel, Close));
  }

  // Closes the iris over appearTime; a BoolArgs says whether the next level follows (true) or the
  // same one again (anything else).
  void Appear(Events::EventArgs* args) override;
  // Opens the iris over disappearTime.
  void Disappear() override;
  // Switches the loading panel's object off.
  void Close();
};

}  // namespace Veltrane::Managers::Menu
