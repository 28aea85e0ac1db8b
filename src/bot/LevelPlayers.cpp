// Which player plays which level: the first whose puzzle the level holds. A new puzzle adds its
// player here.
#include "bot/CarLevelPlayer.h"
#include "bot/HexLevelPlayer.h"
#include "bot/LevelPlayer.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/templates/TemplateExpansion.h"

namespace veltrane::bot {

std::shared_ptr<const nlohmann::json> LevelInPlay::Document() const {
  return engine.assets().templates().Template(asset);
}

std::unique_ptr<LevelPlayer> PlayerFor(const LevelInPlay& level) {
  if (CarLevelPlayer::Plays(level)) return std::make_unique<CarLevelPlayer>();
  if (HexLevelPlayer::Plays(level)) return std::make_unique<HexLevelPlayer>();
  return nullptr;
}

}  // namespace veltrane::bot
