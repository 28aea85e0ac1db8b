// Fuzz target: any bytes as a scene document must give a LoadError or a scene, never a crash.
#include "platform/app/Engine.h"
#include "platform/data/LoadError.h"
#include "platform/data/ObjectFactory.h"
#include "support/FuzzAssets.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();  // the game's assets, and its data folder kept apart
  engine::Engine engine(std::move(options));
  engine::Scene& scene = engine.scenes().CreateScene("Fuzz");
  engine::BuildOptions build;
  build.scene = &scene;
  try {
    engine::ObjectFactory::Build(doc, "fuzz.scene", build);
  } catch (const engine::LoadError&) {
  }
  engine.StepFrames(2);
  return 0;
}
