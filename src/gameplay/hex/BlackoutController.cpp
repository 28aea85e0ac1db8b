/*
 * Fades the "_SelectedColor" float on one material of the object's renderer, in answer to direct
 * selection calls and to two level events. Each of them ends in Fade, which tweens colorachange,
 * and UpdateColor copies that field to the material at every tween update. The field is therefore
 * both the running value and the point the next fade starts from. The event handlers stay bound
 * from Awake until OnDestroy.
 */
#include "gameplay/hex/BlackoutController.h"

#include "core/events/LevelBus.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PropertyId.h"
#include "platform/tween/Tweens.h"

#include <stdexcept>

using Veltrane::Managers::Events::EventHandler;

namespace {
engine::PropertyId SelectedColorId() {
  // The name is turned into an id once, on first use, and shared by all instances, so the
  // per-update write needs no lookup.
  static const engine::PropertyId id = engine::PropertyToId("_SelectedColor");
  return id;
}
}  // namespace

void BlackoutController::Awake() {
  mesh = GetComponent<engine::MeshRenderer>();
  colorachange = 1.f;
  bus_.Register(EventTypes::Blackout, EventHandler::Bind<&BlackoutController::Blacout>(this));
  bus_.Register(EventTypes::Colorize, EventHandler::Bind<&BlackoutController::Colorize>(this));
}

void BlackoutController::OnDestroy() {
  // These must be the same event, method and object pairs as in Awake, or the bus would go on
  // calling a destroyed object.
  bus_.Unregister(EventTypes::Blackout, EventHandler::Bind<&BlackoutController::Blacout>(this));
  bus_.Unregister(EventTypes::Colorize, EventHandler::Bind<&BlackoutController::Colorize>(this));
}

void BlackoutController::Selected() {
  // Starting from 0 makes the highlight run its full way up even when the material was already
  // lit.
  colorachange = 0.f;
  Fade(1.f);
}

void BlackoutController::DeSelected() {
  if (canchangecolor) return;
  colorachange = 1.f;
  Fade(0.f);
}

size_t BlackoutController::HighlightIndex(const engine::MeshRenderer& renderer) {
  // A renderer with too few materials falls back to entry 0, so callers must rule out an empty
  // list first, as both do.
  return renderer.materialCount() > kHighlightMaterial ? kHighlightMaterial : 0;
}

void BlackoutController::Blacout(Veltrane::Managers::Events::EventArgs*) {
  engine::MeshRenderer& renderer =
      engine::Required(mesh, *this, "mesh (no MeshRenderer on its object)");
  if (renderer.materialCount() == 0)
    throw std::out_of_range("BlackoutController on \"" + name() +
                            "\": the renderer has no material");
  // Taking the value from the material lets the dimming start at what is on screen, without a
  // jump.
  colorachange = renderer.materials()[HighlightIndex(renderer)]->GetFloat(SelectedColorId());
  if (keepColors) return;
  // colorachange was read above also when keepColors returns early: it follows the material.
  Fade(kDimmed);
}

void BlackoutController::Colorize(Veltrane::Managers::Events::EventArgs*) {
  Fade(1.f);
}

// A new fade does not stop a running one.
void BlackoutController::Fade(float target) {
  engine::tween::To(
      this, [this] { return colorachange; }, [this](float v) { colorachange = v; }, target,
      kFadeSeconds)
      .OnUpdate([this] { UpdateColor(); });
}

void BlackoutController::UpdateColor() {
  engine::MeshRenderer* renderer = mesh.get();
  // Here a missing renderer or an empty list just skips the update, whereas Blacout throws for it.
  if (!renderer || renderer->materialCount() == 0) return;
  renderer->materials()[HighlightIndex(*renderer)]->SetFloat(SelectedColorId(), colorachange);
}

ENGINE_REGISTER(BlackoutController);
