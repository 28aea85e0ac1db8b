// Fuzz target: any bytes as a PNG asset must give a texture whose pixels match its size, or a
// LoadError; never a crash.
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/render/Texture2D.h"
#include "support/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteAsset("fuzz/input.png", data, size);
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();
  options.createSystems = false;
  engine::Engine engine(std::move(options));
  try {
    auto texture = engine.assets().Load<engine::Texture2D>(path);
    const size_t pixels = static_cast<size_t>(texture->width()) * texture->height();
    if (texture->data().size() != pixels * 4) std::abort();
    texture->GetPixel32(texture->width() - 1, texture->height() - 1);
  } catch (const engine::LoadError& e) {
    fuzzing::Rejected(e);
  }
  return 0;
}
