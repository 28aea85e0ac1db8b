#include "cars/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cartools {
namespace {

// What the kit puts where (kits/cars/*.prefab): the road's height and thickness, the bottom of a
// car (its collider), the top of its body and its highest point (the roof lamp), and half the
// longest car.
constexpr float kRoadY = -0.45f, kRoadThickness = 0.1f;
constexpr float kRoadTop = kRoadY + kRoadThickness / 2, kRoadBottom = kRoadY - kRoadThickness / 2;
constexpr float kCarBottom = -0.3f, kBodyTop = 0.25f, kCarTop = 0.425f;
constexpr float kLongestHalfCar = 1.375f;
// Backdrop kept around the road: at each side, and above and below it.
constexpr float kSideMargin = 0.15f, kEndMargin = 0.35f;
// Small boards are not blown up past this orthographic size; paths run at least this far.
constexpr float kSmallestFrame = 6.f;
constexpr float kShortestPath = 14.f;

}  // namespace

// A world point shows at the height p . up on the screen, measured from the middle of the view
// when the camera looks at the origin, where up = (0, cos pitch, sin pitch). The road (and the far
// row's cars standing above its far edge) must fit in the part of the view below the HUD, and the
// road across the view's width; the camera is then raised along its up axis so that the road sits
// in the middle of that part.
BoardFraming FrameBoard(float width, float depth) {
  const float pitch = kCameraPitchDegrees * std::numbers::pi_v<float> / 180.f;
  const float upY = std::cos(pitch), upZ = std::sin(pitch);
  BoardFraming f;
  // A car's top shows this much further up the screen than the road under its far end.
  const float farRim = kRoadRim + (kBodyTop - kRoadTop) * upY / upZ;
  const float north = depth / 2 + farRim, south = depth / 2 + kRoadRim;
  f.roadWidth = width + 2 * kRoadRim;
  f.roadDepth = north + south;
  f.roadThickness = kRoadThickness;
  f.roadY = kRoadY;
  f.roadZ = (north - south) / 2;
  const float top = std::max(north * upZ + kRoadTop * upY, depth / 2 * upZ + kCarTop * upY);
  const float bottom = -south * upZ + kRoadBottom * upY;
  const float belowHud = (top - bottom) / 2 + kEndMargin;
  f.cameraSize = std::max({(f.roadWidth / 2 + kSideMargin) / kScreenAspect,
                           belowHud / (1 - kHudShare), kSmallestFrame});
  // The part below the HUD is centred kHudShare * size below the view's middle. Unraised, the
  // camera stands kCameraDistance back from the origin along its forward axis (0, -sin, cos).
  const float middle = (top + bottom) / 2;
  const float raise = middle + kHudShare * f.cameraSize;
  f.cameraY = kCameraDistance * upZ + raise * upY;
  f.cameraZ = -kCameraDistance * upY + raise * upZ;
  // Exits on the middle of the road's rim, past the outer cells.
  f.exitX = width / 2 + kRoadRim / 2;
  f.exitNorth = depth / 2 + farRim / 2;
  f.exitSouth = south - kRoadRim / 2;
  // A car leaving up the screen is out of sight when the bottom of its tail passes the view's top
  // edge, one leaving down when the top of its tail passes the bottom edge, one leaving sideways
  // when its tail passes the side edge. On a taller screen the game widens its view to keep the
  // board's width, the board stays in the middle of the part below the HUD, and the view's top
  // and bottom edges move out: the paths reach past those too (a HUD of no height puts the
  // bottom edge lowest).
  const float tallSize = std::max({(f.roadWidth / 2 + kSideMargin) / kTallestAspect,
                                   belowHud / (1 - kTallestHudShare), kSmallestFrame});
  const float viewTop =
      std::max(raise + f.cameraSize, middle + kTallestHudShare * tallSize + tallSize);
  const float viewBottom = std::min(raise - f.cameraSize, middle - tallSize);
  const float up = (viewTop - kCarBottom * upY) / upZ, down = (kCarTop * upY - viewBottom) / upZ;
  const float side = f.cameraSize * kScreenAspect;
  f.pathEnd = std::max(kShortestPath, std::max({up, down, side}) + kLongestHalfCar + 0.5f);
  return f;
}

}  // namespace cartools
