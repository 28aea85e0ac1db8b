// DebugOverlay: opens and closes the debug canvas (F3 in a window; open from the start with the
// game settings' ActivateDebugger or the command line's --debug) and, while it is open, keeps a
// few lines on it up to date: the level being played, the game clock's scale and the frame time.
#pragma once

#include "debug/ZkDebuggerCanvas.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace Veltrane::Utility::Debugger {

class DebugOverlay : public engine::Behaviour {
 public:
  engine::Ref<ZkDebuggerCanvas> canvas;  // its object is shown and hidden
  float refreshSeconds = 0.5f;           // real time between rewrites of the lines

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(DebugOverlay, canvas));
    f(ENGINE_FIELD(DebugOverlay, refreshSeconds));
  }

  // Asks every overlay that starts from now on to start open (the command line's --debug).
  static void OpenAtStart(bool open);

  void Start() override;
  void Update() override;

  bool isOpen() const;
  void SetOpen(bool open);
  void Toggle() { SetOpen(!isOpen()); }

 private:
  void DrawLines();

  float nextRefresh_ = 0.f;
};

}  // namespace Veltrane::Utility::Debugger
