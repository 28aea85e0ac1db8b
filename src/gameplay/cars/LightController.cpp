/*
 * Switches a shader keyword on the separate light meshes first and then on two entries of the
 * body's material list. No colour is written: the glow's look stays as the materials define it,
 * and only whether it shows changes.
 */
#include "gameplay/cars/LightController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/render/Material.h"

#include <stdexcept>
#include <string>

ENGINE_REGISTER(LightController);

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";

engine::Material& BodyMaterial(engine::MeshRenderer& body, int32_t index, const char* field,
                               const engine::Component& owner) {
  const auto& list = body.materials();
  // A negative index must be caught before the cast makes it huge. The error names the field,
  // which tells the two indices apart.
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw std::out_of_range("LightController on '" + owner.name() + "': " + field + " " +
                            std::to_string(index) + " is outside the body's " +
                            std::to_string(list.size()) + " materials");
  return *list[static_cast<size_t>(index)];
}

}  // namespace

void LightController::LightActivation(bool open) {
  for (size_t i = 0; i < lights.size(); ++i)
    engine::RequiredAt(lights, i, *this, "lights").material().SetKeyword(kEmissionKeyword, open);
  engine::MeshRenderer& body = engine::Required(bodyMesg, *this, "bodyMesg");
  // A bad index is noticed only here, after the light meshes have switched. If both indices are
  // equal, as by default, one material simply gets the same state twice.
  BodyMaterial(body, headlightIndex, "headlightIndex", *this).SetKeyword(kEmissionKeyword, open);
  BodyMaterial(body, taillightIndex, "taillightIndex", *this).SetKeyword(kEmissionKeyword, open);
}
