/*
 * Keeps a process-wide list that a light joins when enabled and leaves when disabled or destroyed,
 * so that main() can return its first entry.
 */
#include "platform/render/Light.h"

#include "platform/data/TypeRegistry.h"

namespace engine {
namespace {

RegistryList<Light>& Lights() {
  static RegistryList<Light> list;
  return list;
}

}  // namespace

Light::~Light() {
  Lights().Unlink(*this);
}

Light* Light::main() {
  return Lights().first();
}

void Light::EngineEnable() {
  Lights().Link(*this);
  Behaviour::EngineEnable();
}

void Light::EngineDisable() {
  Lights().Unlink(*this);
  Behaviour::EngineDisable();
}

ENGINE_REGISTER(Light);

}  // namespace engine
