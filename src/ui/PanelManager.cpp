/*
 * Runs a panel's fades as routines that step the canvas group's alpha once a frame by unscaled
 * time. Appear and Disappear share one routine handle and stop whatever it holds before starting
 * their own, so two fades never pull the alpha in opposite directions. Initialize has to come
 * first, because the routines use the canvas group without checking it.
 */
#include "ui/PanelManager.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/time/Time.h"

namespace Veltrane::Managers::Menu {

namespace {
// Alpha change of one frame. A fade of no length completes in its first step (a division by zero
// would leave the alpha undefined).
float FadeStep(float seconds) {
  if (seconds <= 0.f) return 1.f;
  // A fade of 0.5 s at 0.02 s a frame moves the alpha by 0.04, so it takes about 25 frames.
  return engine::Time::unscaledDeltaTime() / seconds;
}
}  // namespace

void PanelManager::Initialize() {
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  engine::Required(canvasGroup, *this, "canvasGroup (no CanvasGroup on its object)");
}

void PanelManager::Appear(Events::EventArgs*) {
  StopAppearDisappearCoroutine();
  gameObject().SetActive(true);
  appearDisappearCoroutine = StartRoutine(AppearRoutine());
}

void PanelManager::Disappear() {
  if (!gameObject().activeSelf()) return;
  StopAppearDisappearCoroutine();
  appearDisappearCoroutine = StartRoutine(DisappearRoutine());
}

engine::Routine PanelManager::AppearRoutine() {
  while (canvasGroup->alpha() < 1.f) {
    canvasGroup->SetAlpha(canvasGroup->alpha() + FadeStep(appearTime));
    co_await engine::NextFrame();
  }
  // Reached only at full alpha: a fade-in stopped midway leaves both flags as they were.
  canvasGroup->SetBlocksRaycasts(true);
  canvasGroup->SetInteractable(true);
}

engine::Routine PanelManager::DisappearRoutine() {
  while (canvasGroup->alpha() > 0.f) {
    canvasGroup->SetAlpha(canvasGroup->alpha() - FadeStep(disappearTime));
    co_await engine::NextFrame();
  }
  canvasGroup->SetBlocksRaycasts(false);
  canvasGroup->SetInteractable(false);
  gameObject().SetActive(false);
}

void PanelManager::StopAppearDisappearCoroutine() {
  if (appearDisappearCoroutine) StopRoutine(appearDisappearCoroutine);
  appearDisappearCoroutine = {};
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::PanelManager);
