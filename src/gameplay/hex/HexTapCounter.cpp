/*
 * Adds one for each Blackout event and rewrites the label after it. Awake also writes the label,
 * so zero is shown before the first tap.
 */
#include "gameplay/hex/HexTapCounter.h"

#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

using Veltrane::Managers::Events::EventHandler;

void HexTapCounter::Awake() {
  taps = 0;
  bus_.Register(EventTypes::Blackout, EventHandler::Bind<&HexTapCounter::Counted>(this));
  Show();
}

void HexTapCounter::OnDestroy() {
  bus_.Unregister(EventTypes::Blackout, EventHandler::Bind<&HexTapCounter::Counted>(this));
}

void HexTapCounter::Counted(Veltrane::Managers::Events::EventArgs*) {
  ++taps;
  Show();
}

void HexTapCounter::Show() const {
  // Each link may be null; then the label is skipped while the count still goes on.
  auto* root = Veltrane::Managers::MainManager::Instance();
  auto* menu = root ? root->MenuManager() : nullptr;
  auto* panel = menu ? menu->GamePanel() : nullptr;
  if (panel) panel->ShowCount(kCaption, taps);
}

ENGINE_REGISTER(HexTapCounter);
