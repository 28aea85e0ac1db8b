// Reading car levels in their kit form: the templates a level places (kits/cars/Car2.prefab, ...)
// are expanded by the same library the game builds levels with, from an assets folder that holds
// the kits. Each template is read once per run and assets folder.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "cars/CarLevelModel.h"

namespace cartools {

// The project's own assets folder, where the tools find the kits when nothing else says.
std::string DefaultAssetsRoot();
// The assets folder of a level file: the nearest folder above it that holds a "kits" folder, else
// DefaultAssetsRoot() (for levels written outside the assets, such as the generator's output).
std::string AssetsRootOf(const std::string& levelFile);

// As ParseCarLevel and LoadCarLevel, with the kits read from `assetsRoot`.
CarLevelModel ParseCarLevel(const std::string& json, const std::string& where,
                            const std::string& assetsRoot);
CarLevelModel LoadCarLevel(const std::string& file, const std::string& assetsRoot);

// Reads a level from its flat document: templates already expanded, as the game's object builder
// reads it (the game's own loaded copy, say). Throws CarLevelError naming `where`.
CarLevelModel ReadCarDocument(const nlohmann::json& flat, const std::string& where);

}  // namespace cartools
