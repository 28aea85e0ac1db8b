// Reading car levels in their kit form: the templates a level places (kits/cars/Car2.prefab, ...)
// are expanded as leveldoc/KitDocument.h reads every kit-form level.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "cars/CarLevelModel.h"
#include "leveldoc/KitDocument.h"

namespace cartools {

using leveldoc::AssetsRootOf;
using leveldoc::DefaultAssetsRoot;

// As ParseCarLevel and LoadCarLevel, with the kits read from `assetsRoot`.
CarLevelModel ParseCarLevel(const std::string& json, const std::string& where,
                            const std::string& assetsRoot);
CarLevelModel LoadCarLevel(const std::string& file, const std::string& assetsRoot);

// Reads a level from its flat document: templates already expanded, as the game's object builder
// reads it (the game's own loaded copy, say). Throws CarLevelError naming `where`.
CarLevelModel ReadCarDocument(const nlohmann::json& flat, const std::string& where);

}  // namespace cartools
