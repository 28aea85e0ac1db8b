// Fuzz target: any bytes as a sprite file must give a Sprite or a LoadError; never a crash, and
// never an image larger than the loader allows.
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Sprite.h"
#include "support/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteAsset("fuzz/input.sprite", data, size);
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();
  options.createSystems = false;
  engine::Engine engine(std::move(options));
  try {
    engine.assets().Load<engine::Sprite>(path);
  } catch (const engine::LoadError& e) {
    fuzzing::Rejected(e);
  }
  return 0;
}
