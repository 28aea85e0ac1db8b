// A headless engine with a portrait screen and helpers to build UI trees in code and to press,
// drag and release the pointer.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <string>

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 2000;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  engine::GameObject* MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
    return go;
  }

  // A child element under `parent` with the given anchors (min = max unless given), pivot,
  // anchored position and size delta.
  engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name,
                                  engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                  engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    engine::RectTransform& r = engine::RequireRect(*go);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return go;
  }

  template <class T>
  T* MakeWith(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
              engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
    return MakeElement(parent, name, anchor, pos, size)->template AddComponent<T>();
  }

  // Screen points are pixels from the lower-left corner.
  void Press(engine::Vector2 p) {
    engine->input().QueuePointerDown(p);
    Step();
  }
  void MoveTo(engine::Vector2 p) {
    engine->input().QueuePointerMove(p);
    Step();
  }
  void Release(engine::Vector2 p) {
    engine->input().QueuePointerUp(p);
    Step();
  }
  void Tap(engine::Vector2 p) {
    Press(p);
    Release(p);
  }
  void Touch(int finger, engine::Vector2 p, engine::TouchPhase phase) {
    engine->input().QueueTouch(finger, p, phase);
  }
};

}  // namespace testing_support
