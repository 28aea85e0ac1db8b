#include "effects/WinCelebration.h"

#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "ui/SettingsManager.h"

ENGINE_REGISTER(WinCelebration);

using Veltrane::Managers::Events::EventHandler;

void WinCelebration::Awake() {
  // A level built without the game's root (a bare test scene) has no bus to listen to.
  Veltrane::Managers::MainManager* root = Veltrane::Managers::MainManager::Instance();
  if (!root || !root->EventManager()) return;
  bus_.Register(EventTypes::LevelSuccess, EventHandler::Bind<&WinCelebration::OnSuccess>(this));
  registered_ = true;
}

void WinCelebration::OnDestroy() {
  if (registered_)
    bus_.Unregister(EventTypes::LevelSuccess, EventHandler::Bind<&WinCelebration::OnSuccess>(this));
}

void WinCelebration::Celebrate() {
  if (Veltrane::Managers::SettingsManager::MotionReduced()) return;
  if (const engine::Camera* camera = engine::Camera::main()) AimCannons(*camera);
  for (const auto& cannon : confetti)
    if (engine::ParticleSystem* p = cannon.get()) p->Play();
  if (engine::ParticleSystem* p = coins.get()) p->Play();
}

// The cannons sit in the camera's own space: x across the view, y up it, z into the scene.
void WinCelebration::AimCannons(const engine::Camera& camera) {
  const float height = camera.orthographicSize, width = height * camera.aspect();
  for (size_t i = 0; i < confetti.size(); ++i) {
    engine::ParticleSystem* p = confetti[i].get();
    if (!p) continue;
    const float side = i % 2 == 0 ? -1.f : 1.f;
    engine::Transform& t = p->transform();
    t.SetLocalPosition({side * width * 0.92f, -height * 0.92f, cannonDepth});
    t.SetLocalRotation(engine::math::LookRotation({-side * cannonInward, 1.f, 0.f}, {0, 0, -1}));
  }
}
