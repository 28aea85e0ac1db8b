/*
 * Rewrites a level catalogue so that hex levels are woven into its car levels at a fixed spacing.
 * WriteMixedCatalogue reads the catalogue, settles the car list, reads the hex list, lets
 * MixLevels order the two and writes the text that Layout produces. The catalogue stays in an
 * ordered_json throughout, since plain json would sort its fields by key.
 */
#include "hex/Catalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "hex/HexLevelReader.h"

namespace hextools {
namespace {

using Json = nlohmann::ordered_json;

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Json ReadJson(const std::string& file) {
  try {
    return Json::parse(ReadText(file));
  } catch (const Json::exception& e) {
    throw std::runtime_error(file + " is not valid JSON: " + e.what());
  }
}

// The asset paths of a catalogue's templates.
std::vector<std::string> TemplatesOf(const Json& catalogue, const std::string& file) {
  if (!catalogue.is_object() || !catalogue.contains("levelPrefabs") ||
      !catalogue["levelPrefabs"].is_array())
    throw std::runtime_error(file + " has no \"levelPrefabs\" list");
  std::vector<std::string> levels;
  for (const Json& entry : catalogue["levelPrefabs"]) {
    if (!entry.is_object() || !entry.contains("asset") || !entry["asset"].is_string())
      throw std::runtime_error(file + " has a \"levelPrefabs\" entry without a string \"asset\"");
    levels.push_back(entry["asset"].get<std::string>());
  }
  return levels;
}

// A level that cannot be read or parsed throws instead of passing as a car level; only a
// HexLevelError counts as no.
bool IsHexLevel(const std::string& assets, const std::string& level) {
  const std::string file = assets + "/" + level;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(ReadText(file));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + " is not valid JSON: " + e.what());
  }
  try {
    return PlacesHexBoard(document, level, assets);
  } catch (const HexLevelError&) {
    return false;  // not a hex level the kits can build: left to the car tools to judge
  }
}

// The catalogue's own layout: one field a line, one template a line.
std::string Layout(const Json& catalogue) {
  std::string out = "{";
  bool first = true;
  for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
    out += first ? " " : ",\n  ";
    first = false;
    // Dumping the key as a JSON string adds its quotes and escapes.
    out += Json(it.key()).dump() + ": ";
    if (it.key() != "levelPrefabs") {
      out += it.value().dump(-1, ' ', false);
      continue;
    }
    out += "[";
    for (size_t i = 0; i < it.value().size(); ++i)
      out += std::string(i ? ",\n                    " : " ") + it.value()[i].dump();
    out += " ]";
  }
  return out + " }\n";
}

}  // namespace

std::vector<std::string> MixLevels(const std::vector<std::string>& cars,
                                   const std::vector<std::string>& hexes, const CatalogueMix& mix) {
  if (mix.firstHex < 0 || mix.every < 1)
    throw std::invalid_argument(
        "the first hex level's position must be 0 or more and the "
        "spacing 1 or more");
  std::vector<std::string> order;
  size_t car = 0, hex = 0;
  while (car < cars.size() || hex < hexes.size()) {
    const int at = static_cast<int>(order.size());
    // With firstHex 2 and every 4, hex turns fall at 2, 6 and 10; five cars and two hexes give
    // car, car, hex, car, car, car, hex.
    const bool hexTurn = at >= mix.firstHex && (at - mix.firstHex) % mix.every == 0;
    // Once either list is used up the other fills every place, and the loop condition ensures that
    // the list taken from has a level left.
    const bool takeHex = hex < hexes.size() && (hexTurn || car == cars.size());
    order.push_back(takeHex ? hexes[hex++] : cars[car++]);
  }
  return order;
}

CatalogueResult WriteMixedCatalogue(const std::string& assets, const std::string& hexList,
                                    const CatalogueMix& mix,
                                    const std::optional<std::vector<std::string>>& carLevels) {
  const std::string file = assets + "/data/LevelManager.asset";
  Json catalogue = ReadJson(file);
  std::vector<std::string> cars;
  if (carLevels) {
    for (const std::string& level : *carLevels)
      if (IsHexLevel(assets, level))
        throw std::runtime_error(assets + "/" + level + " is a hex board, not a car level");
    cars = *carLevels;
  } else {
    // Hex levels woven in by an earlier run are dropped here, so they are not added twice.
    for (const std::string& level : TemplatesOf(catalogue, file))
      if (!IsHexLevel(assets, level)) cars.push_back(level);
  }
  const std::string hexFile = assets + "/" + hexList;
  const std::vector<std::string> hexes = TemplatesOf(ReadJson(hexFile), hexFile);

  CatalogueResult result;
  result.levels = MixLevels(cars, hexes, mix);
  result.cars = cars.size();
  result.hexes = hexes.size();
  Json entries = Json::array();
  for (const std::string& level : result.levels) entries.push_back({{"asset", level}});
  // Assigning to an existing key keeps its place among the fields.
  catalogue["levelPrefabs"] = entries;
  const std::string text = Layout(catalogue);
  // Opening truncates the catalogue, so all reading, checking and mixing has to come first: a
  // failure there leaves the old file whole.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the stream's state.
  out.close();
  if (!out) throw std::runtime_error(file + ": cannot be written");
  return result;
}

}  // namespace hextools
