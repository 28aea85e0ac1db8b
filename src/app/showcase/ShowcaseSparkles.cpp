// A behaviour for the showcase scene: a ring of blended billboard particles that turns about its
// object, fed to the renderer each frame.
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Transform.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/time/Time.h"

#include <cmath>

namespace veltrane::app {

class ShowcaseSparkles : public engine::Behaviour {
 public:
  int count = 24;
  float radius = 1.f;
  float size = 0.35f;
  engine::Color color{1, 0.85f, 0.3f, 0.9f};

  template <class F>
  static void Describe(F& f) {
    f("count", &ShowcaseSparkles::count)("radius", &ShowcaseSparkles::radius)(
        "size", &ShowcaseSparkles::size)("color", &ShowcaseSparkles::color);
  }

  // The id is kept because OnDisable needs it to remove this contributor, whose callback holds a
  // bare pointer to the object.
  void OnEnable() override {
    if (auto* rs = engine::Engine::Current().GetSystem<engine::RenderSystem>())
      id_ = rs->AddContributor([this](engine::RenderQueue& q, engine::GpuCache&) { Emit(q); });
  }
  void OnDisable() override {
    if (auto* rs = engine::Engine::Current().GetSystem<engine::RenderSystem>())
      rs->RemoveContributor(id_);
  }

 private:
  void Emit(engine::RenderQueue& q) {
    // A negative count would turn into a huge unsigned number in the cast below, and zero leaves
    // nothing to draw.
    if (count <= 0) return;
    engine::Billboard* b = q.AddBillboards(static_cast<uint32_t>(count), 0);
    const engine::Vector3 c = transform().position();
    const float t = engine::Time::time();
    for (int i = 0; i < count; ++i) {
      // Spaces the particles evenly and turns them all by one radian a second: 24 particles stand
      // 15 degrees apart, and a full turn takes about 6.3 seconds.
      const float a =
          t + static_cast<float>(i) * 2.f * engine::math::kPi / static_cast<float>(count);
      // Height follows three waves around the ring, up to 0.3 either way whatever the radius.
      b[i].center =
          c + engine::Vector3(std::cos(a) * radius, 0.3f * std::sin(a * 3.f), std::sin(a) * radius);
      // The factor runs from 0.4 to 1, so a size of 0.35 pulses between 0.14 and 0.35.
      b[i].size = size * (0.7f + 0.3f * std::sin(a * 5.f));
      b[i].rotationDegrees = a * 40.f;
      b[i].color = color;
    }
  }
  int id_ = 0;
};

ENGINE_COMPONENT(ShowcaseSparkles);

}  // namespace veltrane::app
