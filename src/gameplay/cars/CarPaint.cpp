/*
 * Writes one colour into the same slot of each listed renderer's material list, in list order, and
 * stops with a set-up error at the first renderer that lacks the slot.
 */
#include "gameplay/cars/CarPaint.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/render/Material.h"

#include <stdexcept>
#include <string>

ENGINE_REGISTER(CarPaint);

void CarPaint::Paint() {
  for (size_t i = 0; i < renderers.size(); ++i) {
    engine::MeshRenderer& renderer = engine::RequiredAt(renderers, i, *this, "renderers");
    const auto& materials = renderer.materials();
    // The sign is tested first, since the cast would turn -1 into a huge index. With 2 materials,
    // 0 and 1 pass and 2 throws.
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= materials.size())
      throw engine::SetupError(*this, "materialIndex",
                               std::to_string(materialIndex) + " is outside the " +
                                   std::to_string(materials.size()) + " materials of '" +
                                   renderer.name() + "'");
    materials[static_cast<size_t>(materialIndex)]->SetColor(color);
  }
}
