#include "camera/BoardCameraFit.h"

#include "camera/CameraShake.h"
#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "ui/GamePanel.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <cfloat>

ENGINE_REGISTER(BoardCameraFit);

using engine::Vector3;

void BoardCameraFit::Awake() {
  Fit();
}

void BoardCameraFit::LateUpdate() {
  if (engine::Screen::version() != fittedVersion_) Fit();
}

float BoardCameraFit::HudScale() {
  const Veltrane::Managers::MainManager* root = Veltrane::Managers::MainManager::Instance();
  const Veltrane::Managers::MenuManager* menu = root ? root->MenuManager() : nullptr;
  const Veltrane::Managers::Menu::GamePanel* hud = menu ? menu->GamePanel() : nullptr;
  if (!hud) return 1.f;
  // The root canvas above the HUD carries the scale (a nested one draws with it).
  const engine::Canvas* scaled = nullptr;
  for (const engine::Transform* t = &hud->transform(); t; t = t->parent())
    if (const auto* c = t->gameObject().GetComponent<engine::Canvas>()) scaled = c;
  return scaled ? scaled->scaleFactor() : 1.f;
}

// A world point shows at (p . right, p . up) relative to the view's middle when the camera
// stands at the origin. The board's corners (the plate's top and bottom, and the cars' roofs over
// the cells) give the extent to show across and up the view; the camera then stands where the
// board's middle falls in the middle of the part of the screen the HUD leaves free, at its own
// distance along its forward axis.
void BoardCameraFit::Fit() {
  fittedVersion_ = engine::Screen::version();
  engine::Transform& plate = engine::Required(board, *this, "board");
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) throw engine::SetupError(*this, "Camera", "is not on the same object");
  const int width = engine::Screen::width(), height = engine::Screen::height();
  if (width <= 0 || height <= 0) return;

  engine::Transform& t = transform();
  const Vector3 right = t.right(), up = t.up(), forward = t.forward();
  const Vector3 centre = plate.position(), half = plate.lossyScale() * 0.5f;
  float minR = FLT_MAX, maxR = -FLT_MAX, minU = FLT_MAX, maxU = -FLT_MAX;
  auto take = [&](const Vector3& p) {
    const float r = glm::dot(p, right), u = glm::dot(p, up);
    minR = std::min(minR, r);
    maxR = std::max(maxR, r);
    minU = std::min(minU, u);
    maxU = std::max(maxU, u);
  };
  const float cellsX = std::max(0.f, half.x - rim), cellsZ = std::max(0.f, half.z - rim);
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      for (float sy : {-1.f, 1.f}) take(centre + Vector3(sx * half.x, sy * half.y, sz * half.z));
      take(Vector3(centre.x + sx * cellsX, carTop, centre.z + sz * cellsZ));
    }

  // The free part of the screen: below the HUD and the unsafe top, above the unsafe bottom.
  const engine::Rect safe = engine::Screen::safeArea();
  const float h = static_cast<float>(height);
  const float hud = HudScale();
  const float topShare = std::clamp((h - safe.yMax() + topReserve * hud) / h, 0.f, 0.6f);
  const float bottomShare = std::clamp((safe.y + bottomReserve * hud) / h, 0.f, 0.3f);
  const float aspect = static_cast<float>(width) / h;
  const float freeShare = 1.f - topShare - bottomShare;
  const float size = std::max({((maxR - minR) * 0.5f + sideMargin) / aspect,
                               ((maxU - minU) * 0.5f + endMargin) / freeShare, smallestSize});
  // The free part's middle lies this far above the view's middle (negative: below).
  const float freeMiddle = size * (bottomShare - topShare);
  const Vector3 rest = right * ((minR + maxR) * 0.5f) + up * ((minU + maxU) * 0.5f - freeMiddle) +
                       forward * glm::dot(t.position(), forward);
  camera->orthographicSize = size;
  const CameraShake* shake = GetComponent<CameraShake>();
  t.SetPosition(rest + (shake ? shake->applied() : Vector3(0)));
}
