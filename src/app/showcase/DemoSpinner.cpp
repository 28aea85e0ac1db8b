// A behaviour for the headless demo scene: turns its object at a set speed.
#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace veltrane::app {

class DemoSpinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90.f;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(DemoSpinner, degreesPerSecond));
  }
  void Update() override {
    transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0});
  }
};

ENGINE_REGISTER(DemoSpinner);

}  // namespace veltrane::app
