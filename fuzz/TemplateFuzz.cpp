// Fuzz target: any bytes as a template (.prefab) file must load and be copied, or give a
// LoadError; never a crash. Copies are stepped, copied again as live objects and destroyed.
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LoadError.h"
#include "platform/data/Prefab.h"
#include "platform/object/Ref.h"
#include "support/FuzzAssets.h"
#include "support/FuzzTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzing::WriteAsset("fuzz/input.prefab", data, size);
  engine::EngineOptions options;
  options.assetsRoot = fuzzing::AssetsRoot();
  engine::Engine engine(std::move(options));
  engine.scenes().CreateScene("Fuzz");
  try {
    auto prefab = engine.assets().Load<engine::Prefab>(path);
    // Held weakly: the copy's own behaviours may destroy it (or unload its scene).
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab);
    engine.StepFrames(2);
    if (copy) {
      engine::Instantiate(*prefab, engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0),
                          &copy->transform());
      engine::Instantiate(*copy);
    }
    engine.StepFrames(2);
    if (copy) engine::Destroy(copy);
    engine.StepFrames(1);
  } catch (const engine::LoadError& e) {
    fuzzing::Rejected(e);
  }
  return 0;
}
