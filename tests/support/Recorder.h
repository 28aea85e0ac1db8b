// A behaviour that records the hooks it receives as "<label>.<Hook>" in one list shared by every
// recorder, so a test reads the order of calls across objects.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

#include <string>
#include <vector>

namespace testing_support {

class Recorder : public engine::Behaviour {
 public:
  static inline std::vector<std::string> calls;

  // Awake and OnEnable run inside AddComponent, so the label is given before: Make names the
  // recorder and its new object (or adds it to `go`) under `label`.
  static Recorder* Make(const std::string& label, engine::GameObject* go = nullptr) {
    if (!go) go = engine::GameObject::Create(label);
    nextLabel_ = &label;
    Recorder* r = go->AddComponent<Recorder>();
    nextLabel_ = nullptr;
    return r;
  }

  std::string label = nextLabel_ ? *nextLabel_ : std::string("r");

  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }

 private:
  static inline const std::string* nextLabel_ = nullptr;  // set while Make adds one
};

}  // namespace testing_support
