// Which catalogue a level manager uses: whole scenes, or templates copied into one level scene.
#pragma once

#include "platform/data/Fields.h"

namespace Veltrane::Managers {

enum class LevelTypes { None = 0, Scene = 1, Prefab = 2 };
ENGINE_ENUM(LevelTypes, None, Scene, Prefab)

}  // namespace Veltrane::Managers
