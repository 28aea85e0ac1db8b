// Fuzz target: any bytes as a material file must give a Material or a LoadError; never a crash.
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Material.h"
#include "support/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteAsset("fuzz/input.material", data, size);
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();
  options.createSystems = false;
  engine::Engine engine(std::move(options));
  try {
    engine.assets().Load<engine::Material>(path);
  } catch (const engine::LoadError& e) {
    fuzzing::Rejected(e);
  }
  return 0;
}
