#include "gameplay/hex/TileDetector.h"

#include "gameplay/hex/HexaTile.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
constexpr const char* kEmptyTag = "Empty";
}

void TileDetector::Update() {
  const engine::Input& input = engine::Engine::Current().input();
  if (!input.GetPointerUp() || !canclick) return;
  // A tap that lands on a button or panel belongs to the UI, not to the board beneath it.
  if (input.pointerOverUI()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(input.pointerPosition());

  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, layerMask)) {
    engine::GameObject* hitObject = hit.gameObject();
    HexaTile* tile = hitObject->GetComponent<HexaTile>();
    if (!activeTile) {
      if (tile) {
        tile->UP();
        activeTile = tile;
      }
    } else if (hitObject != &activeTile->gameObject()) {
      activeTile->Down();
    } else if (tile) {
      tile->UP();  // the busy tile itself: it is up, so nothing happens
    }
  }

  if (engine::Physics::Raycast(ray, hit) && hit.gameObject()->CompareTag(kEmptyTag) && activeTile)
    activeTile->Down();
}

ENGINE_REGISTER(TileDetector);
