/*
 * Shows currency gains with three pooled effects: a piece dropped in the world, an icon flying to
 * the HUD, and a "+" text. A dropped piece comes back here when its rest is over, through
 * FlyCurrency or CurrencyText. Those two find the currency's HUD display, place their object at
 * the screen point of a world position and pass the amount on with it; no method here changes a
 * currency's balance itself. A missing manager, HUD, display, camera or component throws.
 */
#include "economy/CurrencyDropManager.h"

#include "core/MainManager.h"
#include "economy/CurrencyDropElementController.h"
#include "economy/CurrencyDropText.h"
#include "economy/CurrencyFlyIcon.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/PoolingManager.h"
#include "ui/CurrencyUI.h"
#include "ui/GamePanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Veltrane::Managers {

namespace {

PoolingManager& Pools() {
  if (PoolingManager* pools = MainManager::Instance()->PoolingManager()) return *pools;
  throw std::logic_error("CurrencyDropManager: the root has no pooling manager");
}

// The component a pooled template must carry on its root for its effect.
template <class T>
T& Carrying(engine::GameObject& object, PoolID pool, const char* what) {
  if (T* component = object.GetComponent<T>()) return *component;
  throw std::logic_error("CurrencyDropManager: the " + PoolIDName(pool) + " pool's object '" +
                         object.name() + "' has no " + what + " on its root");
}

// Where the icon lands, in the display's own space: the centre of the target's rectangle (the
// icon is pivoted on its centre), or the target's position for a target without one, wherever
// the target sits below the display. The icon takes the target's size, so it lands as the
// display's own icon.
engine::Vector3 LandingPoint(const Menu::CurrencyUI& display, const engine::Transform& target,
                             engine::GameObject& icon) {
  // The z is kept from the target in both cases; only x and y move to the centre of a rectangle.
  engine::Vector3 world = target.position();
  if (const engine::RectTransform* rect = engine::RectOf(target.gameObject())) {
    const engine::Rect r = rect->worldRect();
    // A rectangle at (100, 40), 60 wide and 20 high, gives (130, 50).
    world = {r.x + r.width / 2, r.y + r.height / 2, world.z};
    if (engine::RectTransform* iconRect = engine::RectOf(icon))
      iconRect->SetSizeDelta(rect->size());
  }
  // Local to the display, the same transform that FlyCurrency hands to Fly along with this point.
  return display.transform().InverseTransformPoint(world);
}

// A text whose piece rested near the edge of the screen pops fully inside it.
engine::Vector3 KeptOnScreen(engine::Vector3 point, const engine::GameObject& text, float scale) {
  const engine::RectTransform* rect = engine::RectOf(text);
  if (!rect) return point;
  // Half the text's size at the given scale: 200 by 60 at 0.5 gives 50 by 15. The point is taken
  // as the text's centre.
  const engine::Vector2 half = rect->size() * (0.5f * scale);
  const auto keep = [](float v, float half, float size) {
    // With a half width of 50 on a screen 1080 wide, x stays within 50 to 1030, so 10 becomes 50.
    // A text that fills the screen or exceeds it is centred instead, because std::clamp needs its
    // lower bound not to be above the upper one.
    return size > 2 * half ? std::clamp(v, half, size - half) : size / 2;
  };
  point.x = keep(point.x, half.x, static_cast<float>(engine::Screen::width()));
  point.y = keep(point.y, half.y, static_cast<float>(engine::Screen::height()));
  return point;
}

}  // namespace

void CurrencyDropManager::CurrencyDropElement(::CurrencyDropElement currencyDropElement,
                                              const engine::Vector3& startPosition,
                                              const engine::Vector3& targetScale,
                                              int32_t increasingAmount, int32_t currencyElementId,
                                              bool flyCurrency, float currencyEndDelay,
                                              float jumpPower, float jumpTime) {
  engine::GameObject* piece =
      Pools().GetGameObjectById(PoolID::CurrencyDropElement, startPosition,
                                engine::math::Identity(), engine::Vector3(0, 0, 0));
  // The controller takes the delay before the fly flag and the id, while this method takes id,
  // flag, delay. Numbers and bool convert silently, so arguments passed in the wrong order would
  // still compile.
  Carrying<CurrencyDropElementController>(*piece, PoolID::CurrencyDropElement,
                                          "CurrencyDropElementController")
      .GetCurrencyDropElement(currencyDropElement, startPosition, targetScale, increasingAmount,
                              currencyEndDelay, flyCurrency, currencyElementId, jumpPower,
                              jumpTime);
}

void CurrencyDropManager::FlyCurrency(const engine::Vector3& flyPosition, int32_t increasingAmount,
                                      int32_t currencyElementId) {
  // The display and its target are looked up before the pool is asked, so an unknown currency
  // throws without an icon having been taken out.
  Menu::CurrencyUI& display = Display(currencyElementId);
  engine::Transform& target =
      engine::Required(display.flyCurrencyTargetTransform, display, "flyCurrencyTargetTransform");
  engine::GameObject* object = Pools().GetGameObjectById(PoolID::Currency);
  engine::Image& icon = Carrying<engine::Image>(*object, PoolID::Currency, "Image");
  CurrencyFlyIcon& flight = Carrying<CurrencyFlyIcon>(*object, PoolID::Currency, "CurrencyFlyIcon");

  // The screen point is used as a world position, which relies on the HUD's world units being
  // screen pixels.
  object->transform().SetPosition(ScreenPoint(flyPosition));
  // A pooled icon may still show the currency of its last flight, so it takes the sprite and
  // colour now on the display. With no image there, it keeps what it has.
  if (const engine::Image* shown = display.currencyImage.get()) {
    icon.SetSprite(shown->sprite());
    icon.SetColor(shown->color());
  }
  // LandingPoint also sizes the icon, and as an argument it is done before the flight starts.
  flight.Fly(display.transform(), LandingPoint(display, target, *object), increasingAmount,
             currencyElementId);
}

void CurrencyDropManager::CurrencyText(const engine::Vector3& position, int32_t increasingAmount,
                                       int32_t currencyElementId, float targetScale) {
  Menu::CurrencyUI& display = Display(currencyElementId);
  engine::GameObject* object = Pools().GetGameObjectById(PoolID::CurrencyText);
  CurrencyDropText& text =
      Carrying<CurrencyDropText>(*object, PoolID::CurrencyText, "CurrencyDropText");
  // A reused text may still have the size of its last pop.
  object->transform().SetLocalScale({0, 0, 0});
  // Measured on screen: the text's own scale within the display, times the display's canvas's.
  const float onScreen = targetScale * display.transform().lossyScale().x;
  // Fitted for the size the text will reach, not its present zero: a target scale of 0.75 in a
  // display scaled by 2 gives 1.5, so a text 100 wide needs 75 on each side.
  object->transform().SetPosition(KeptOnScreen(ScreenPoint(position), *object, onScreen));
  engine::Required(text.TargetText, text, "TargetText")
      .SetText("+" + std::to_string(increasingAmount));
  // Comes last, when the position and the wording are set.
  text.Pop(display.transform(), targetScale, increasingAmount, currencyElementId);
}

Menu::CurrencyUI& CurrencyDropManager::Display(int32_t currencyElementId) {
  const MenuManager* menu = MainManager::Instance()->MenuManager();
  const Menu::GamePanel* hud = menu ? menu->GamePanel() : nullptr;
  if (!hud) throw std::logic_error("CurrencyDropManager: the root has no HUD (GamePanel)");
  const auto& displays = hud->currencyPanels;
  // The id is the index into the HUD's panels, so with two displays 0 and 1 are valid and 2
  // throws, as does an empty slot. The negative test comes first because the cast would turn -1
  // into a huge index, and the range test must precede the access.
  if (currencyElementId < 0 || static_cast<size_t>(currencyElementId) >= displays.size() ||
      !displays[static_cast<size_t>(currencyElementId)])
    throw std::out_of_range("CurrencyDropManager: the HUD has no display for currency " +
                            std::to_string(currencyElementId) + " (" +
                            std::to_string(displays.size()) + " displays)");
  return *displays[static_cast<size_t>(currencyElementId)];
}

// Goes through the main camera as it is at the call, so a camera that moves later does not shift a
// point already computed.
engine::Vector3 CurrencyDropManager::ScreenPoint(const engine::Vector3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::logic_error("CurrencyDropManager: no main camera to place the effect");
  return camera->WorldToScreenPoint(world);
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::CurrencyDropManager);
