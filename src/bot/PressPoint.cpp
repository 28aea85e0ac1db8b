/*
 * Takes the top of a piece from its collider, then projects that world point through whichever
 * camera is main at the call, so a result goes stale once the camera or the piece moves.
 */
#include "bot/PressPoint.h"

#include "gameplay/cars/VehicleController.h"
#include "gameplay/hex/HexaTile.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <stdexcept>

namespace veltrane::bot {
namespace {

engine::Vector2 OnScreen(const engine::Vector3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::runtime_error("no main camera to press the board through");
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

engine::Vector2 PressPoint(const VehicleController& car) {
  engine::Vector3 top = car.transform().position();
  if (auto* box = car.gameObject().GetComponent<engine::BoxCollider>())
    top.y += box->center().y + box->size().y / 2;
  return OnScreen(top);
}

engine::Vector2 PressPoint(const HexaTile& tile) {
  // Starting at 0 presses a tile without a hull at its origin. The hull's points are local, so the
  // height goes through TransformPoint.
  float top = 0;
  if (auto* hull = tile.gameObject().GetComponent<engine::ConvexHullCollider>())
    for (const engine::Vector3& p : hull->points()) top = std::max(top, p.y);
  return OnScreen(tile.transform().TransformPoint({0, top, 0}));
}

}  // namespace veltrane::bot
