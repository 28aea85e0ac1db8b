#include "gameplay/cars/LightController.h"

#include "gameplay/cars/RequiredRef.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"

#include <stdexcept>
#include <string>

ENGINE_REGISTER(LightController);

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";

engine::Material& BodyMaterial(engine::MeshRenderer& body, int32_t index, const char* field,
                               const engine::Component& owner) {
  const auto& list = body.materials();
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw std::out_of_range("LightController on '" + owner.name() + "': " + field + " " +
                            std::to_string(index) + " is outside the body's " +
                            std::to_string(list.size()) + " materials");
  return *list[static_cast<size_t>(index)];
}

}  // namespace

void LightController::LightActivation(bool open) {
  for (const engine::Ref<engine::MeshRenderer>& light : lights)
    cars_detail::Required(light, *this, "an entry of lights")
        .material()
        .SetKeyword(kEmissionKeyword, open);
  engine::MeshRenderer& body = cars_detail::Required(bodyMesg, *this, "bodyMesg");
  BodyMaterial(body, headlightIndex, "headlightIndex", *this).SetKeyword(kEmissionKeyword, open);
  BodyMaterial(body, taillightIndex, "taillightIndex", *this).SetKeyword(kEmissionKeyword, open);
}
