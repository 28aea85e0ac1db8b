/*
 * Draws one index, hides every listed body, then shows the drawn one.
 */
#include "effects/RandomCarOpen.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

void RandomCarOpen::OnEnable() {
  if (cars.empty()) {
    engine::log::Warn("RandomCarOpen on '" + gameObject().name() + "': no cars to choose from");
    return;
  }
  const int drawn = engine::Random::Range(0, static_cast<int>(cars.size()));
  for (const auto& car : cars)
    if (car) car->SetActive(false);
  // An empty reference can be drawn; then every body stays hidden.
  if (cars[drawn]) cars[drawn]->SetActive(true);
}

ENGINE_REGISTER(RandomCarOpen);
