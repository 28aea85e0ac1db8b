#include "gameplay/cars/CarPaint.h"

#include "gameplay/cars/RequiredRef.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"

#include <stdexcept>
#include <string>

ENGINE_COMPONENT(CarPaint);

void CarPaint::Paint() {
  for (const engine::Ref<engine::MeshRenderer>& part : renderers) {
    engine::MeshRenderer& renderer = cars_detail::Required(part, *this, "an entry of renderers");
    const auto& materials = renderer.materials();
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= materials.size())
      throw std::out_of_range("CarPaint on '" + name() + "': materialIndex " +
                              std::to_string(materialIndex) + " is outside the " +
                              std::to_string(materials.size()) + " materials of '" +
                              renderer.name() + "'");
    materials[static_cast<size_t>(materialIndex)]->SetColor(color);
  }
}
