// Shared set-up for physics tests: a headless engine and quick ways to place colliders.
#pragma once

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>

namespace physics_test {

class PhysicsTest : public ::testing::Test {
 protected:
  engine::Engine engine;

  engine::BoxCollider* Box(const std::string& name, engine::Vector3 position,
                           engine::Vector3 size = {1, 1, 1}, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
};

}  // namespace physics_test
