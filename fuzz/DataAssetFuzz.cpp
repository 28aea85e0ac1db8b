// Fuzz target: any bytes as a data asset (.asset) file must load as one of the registered
// data-asset types (chosen by its "type") or give a LoadError; never a crash.
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "support/FuzzAssets.h"
#include "support/FuzzTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteAsset("fuzz/input.asset", data, size);
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();
  options.createSystems = false;
  engine::Engine engine(std::move(options));
  try {
    engine.assets().LoadAny(path);
  } catch (const engine::LoadError& e) {
    fuzzing::Rejected(e);
  }
  return 0;
}
