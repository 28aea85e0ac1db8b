/*
 * Reads the level catalogue, measures single level files and prints the results as a table, a
 * depth chart and a list of failures. ReadCatalogue supplies the paths, MeasureLevelFile turns a
 * file into a row, and FormatReport renders the rows in the order given. Trouble with the
 * catalogue is thrown, whereas a CarLevelError from one level is kept in its row, so the remaining
 * levels can still be reported.
 */
#include "cars/LevelReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace cartools {
namespace {

using nlohmann::json;

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CarLevelError(file + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int ParValue(const json& value, const std::string& where) {
  if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 1000)
    throw CarLevelError(where +
                        ": the LevelController's \"par\" is not a whole number from 1 to "
                        "1000: " +
                        value.dump());
  return value.get<int>();
}

// Text already as wide as the column is returned whole, so a long value pushes its line out of
// step rather than being cut.
std::string Pad(const std::string& text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// Negative figures stand for "not known", such as the depth of a board that cannot be cleared, and
// print as a dash.
std::string Number(int value) {
  return value < 0 ? "-" : std::to_string(value);
}

// A hex board: it places a template of the hex kit or holds the hex board's root behaviour. An
// unreadable file is not one; the car report says what is wrong with it.
bool IsHexBoard(const std::string& file) {
  json root;
  try {
    root = json::parse(ReadText(file));
  } catch (const std::exception&) {
    return false;
  }
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) return false;
  for (const json& o : root["objects"]) {
    if (!o.is_object()) continue;
    if (o.contains("template")) {
      const json& t = o["template"];
      // A template is given either as a plain path or as an object holding the path under "asset";
      // both end up in the same prefix test.
      const json& path = t.is_object() && t.contains("asset") ? t["asset"] : t;
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix.
      if (path.is_string() && path.get<std::string>().rfind("kits/hex/", 0) == 0) return true;
    }
    if (o.contains("components") && o["components"].is_array())
      for (const json& c : o["components"])
        if (c.is_object() && c.value("type", "") == "HexaSuffler") return true;
  }
  return false;
}

}  // namespace

Catalogue ReadCatalogue(const std::string& assetsDir) {
  const std::string file = assetsDir + "/data/LevelManager.asset";
  json root;
  try {
    // Only JSON errors are reworded here; a file that cannot be opened leaves ReadText as a
    // CarLevelError that already names it.
    root = json::parse(ReadText(file));
  } catch (const json::exception& e) {
    throw CarLevelError(file + " is not valid JSON: " + e.what());
  }
  // Always throws, so the code after each call can rely on the condition it tested.
  auto fail = [&](const std::string& what) { throw CarLevelError(file + " " + what); };
  if (!root.is_object()) fail("is not a JSON object");
  const std::string type = root.value("levelType", "");
  const bool prefabs = type == "Prefab";
  if (!prefabs && type != "Scene") fail("has a levelType other than \"Prefab\" or \"Scene\"");
  // Both kinds of catalogue go through the same loop and differ only in the list's name and the
  // field that holds the path.
  const char* list = prefabs ? "levelPrefabs" : "scenes";
  const char* field = prefabs ? "asset" : "scenePath";
  if (!root.contains(list) || !root[list].is_array())
    fail(std::string("has no \"") + list + "\" list");
  Catalogue catalogue;
  for (const json& entry : root[list]) {
    if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string())
      fail(std::string("has an entry of \"") + list + "\" without a string \"" + field + "\"");
    const std::string level = entry[field].get<std::string>();
    (prefabs && IsHexBoard(assetsDir + "/" + level) ? catalogue.hexLevels : catalogue.levels)
        .push_back(level);
  }
  if (root.contains("loopStartIndex")) {
    if (!root["loopStartIndex"].is_number_integer()) fail("has a non-integer \"loopStartIndex\"");
    catalogue.loopStartIndex = root["loopStartIndex"].get<int>();
  }
  return catalogue;
}

// Returns the first par met in the order of the objects, looking at an object's own components
// before its overrides. An invalid par throws at once instead of letting the search go on to a
// later one.
std::optional<int> ReadStoredPar(const std::string& text, const std::string& where) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    throw CarLevelError(where + " is not valid JSON: " + e.what());
  }
  // Valid JSON without an object list simply stores no par; only text that does not parse is an
  // error.
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
    return std::nullopt;
  for (const json& object : root["objects"]) {
    if (!object.is_object()) continue;
    if (object.contains("components") && object["components"].is_array())
      for (const json& c : object["components"])
        if (c.is_object() && c.value("type", "") == "LevelController" && c.contains("par"))
          return ParValue(c["par"], where);
    // A level root placed from a template carries its fields as overrides.
    if (object.contains("overrides") && object["overrides"].is_object())
      for (const auto& [key, o] : object["overrides"].items())
        if (o.is_object() && o.contains("components") && o["components"].is_object() &&
            o["components"].contains("LevelController") &&
            o["components"]["LevelController"].is_object() &&
            o["components"]["LevelController"].contains("par"))
          return ParValue(o["components"]["LevelController"]["par"], where);
  }
  return std::nullopt;
}

// The stored par is compared even when none is required: leaving it out may be allowed, but a
// wrong one fails. The absence test must come before the dereference below it.
bool ReportRow::Fails() const {
  if (!error.empty() || !difficulty.withinBudget) return true;
  if (!storedPar) return parRequired;
  return *storedPar != difficulty.par;
}

ReportRow MeasureLevelFile(const std::string& file, const std::string& shown, bool parRequired) {
  ReportRow row;
  row.level = shown;
  row.parRequired = parRequired;
  try {
    // The text is read once, so the measurement and the stored par come from the same contents.
    const std::string text = ReadText(file);
    const CarLevelModel model = ParseCarLevel(text, file);
    row.difficulty = Measure(model);
    // Runs after the measurement, so a level with a bad par ends up with both figures and an
    // error. Readers of the row must test the error first, as Fails and FormatReport do.
    row.storedPar = ReadStoredPar(text, file);
  } catch (const CarLevelError& e) {
    row.error = e.what();
  }
  return row;
}

std::string FormatReport(const std::vector<ReportRow>& rows, int loopStartIndex) {
  // Starts at the length of the heading "level", so short names do not make the column narrower
  // than its title.
  size_t width = 5;
  for (const ReportRow& row : rows) width = std::max(width, row.level.size());
  std::string out = Pad("#", 4, true) + "  " + Pad("level", width) +
                    "  cars  par  depth  wrong  free  stuck  budget  in budget  stored par\n";
  int deepest = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReportRow& row = rows[i];
    out += Pad(std::to_string(i + 1), 4, true) + "  " + Pad(row.level, width);
    if (!row.error.empty()) {
      out += "  unreadable\n";
      // The row keeps its number, and the chart below keeps an empty column for it, so positions
      // still match the catalogue.
      continue;
    }
    const Difficulty& d = row.difficulty;
    deepest = std::max(deepest, d.depth);
    out += "  " + Pad(Number(d.cars), 4, true) + "  " + Pad(Number(d.par), 3, true) + "  " +
           Pad(Number(d.depth), 5, true) + "  " + Pad(Number(d.wrongFirstTaps), 5, true) + "  " +
           Pad(Number(d.freeFirstTaps), 4, true) + "  " + Pad(Number(d.stuckFirstTaps), 5, true) +
           "  " + Pad(Number(d.budget), 6, true) + "  " + Pad(d.withinBudget ? "yes" : "NO", 9) +
           "  " + (row.storedPar ? std::to_string(*row.storedPar) : std::string("-")) + "\n";
  }

  // Depth over the order: a column per level, a row per step of depth (at most 12 rows).
  if (deepest > 0) {
    // Rounds up to keep the chart within 12 rows. A deepest level of 30 gives a step of 3 and rows
    // labelled 30, 27 and so on down to 3.
    const int step = (deepest + 11) / 12;
    out += "\ndepth over the catalogue order (a column per level";
    out += step > 1 ? ", a row per " + std::to_string(step) + " rounds" : std::string();
    out += loopStartIndex > 0 && loopStartIndex < static_cast<int>(rows.size())
               ? "; ^ marks where the order starts over)\n"
               : ")\n";
    // The top label is the deepest value rounded up to a multiple of the step: depth 13 with step
    // 2 starts at 14 and takes 7 rows.
    for (int top = (deepest + step - 1) / step * step; top > 0; top -= step) {
      out += Pad(std::to_string(top), 4, true) + " |";
      for (const ReportRow& row : rows)
        out += row.error.empty() && row.difficulty.depth >= top - step + 1 ? '#' : ' ';
      out += "\n";
    }
    // The axis and the lines under it begin with six characters, the width of the label and bar
    // above, so columns line up.
    out += "     +" + std::string(rows.size(), '-') + "\n      ";
    std::string ticks(rows.size(), ' ');
    for (size_t i = 0; i < rows.size(); ++i)
      if ((i + 1) % 10 == 0) {
        const std::string n = std::to_string(i + 1);
        // The number ends under its own column: 10 fills the ninth and tenth places. The string
        // keeps its length because as many characters are replaced as written.
        ticks.replace(i + 1 - n.size(), n.size(), n);
      } else if (i == 0) {
        ticks[0] = '1';
      }
    out += ticks + "\n";
    // The index counts from 0, so that many spaces put the mark under the level where the order
    // restarts; 0 or an index past the rows draws none.
    if (loopStartIndex > 0 && loopStartIndex < static_cast<int>(rows.size()))
      out += "      " + std::string(static_cast<size_t>(loopStartIndex), ' ') + "^\n";
  }

  // The first matching case wins, so a level gets at most one line. The error comes first because
  // the figures of such a row may be unset, and an unsolvable level is named as such before its
  // taps are compared with the budget.
  for (const ReportRow& row : rows) {
    if (!row.error.empty())
      out += "FAIL " + row.error + "\n";
    else if (!row.difficulty.solvable)
      out += "FAIL " + row.level + ": cannot be cleared (" +
             std::to_string(row.difficulty.neverLeave) + " cars wait for one another or a wall)\n";
    else if (!row.difficulty.withinBudget)
      out += "FAIL " + row.level + ": needs " + std::to_string(row.difficulty.par) +
             " taps, more than the budget of " + std::to_string(row.difficulty.budget) +
             " allows\n";
    else if (!row.storedPar && row.parRequired)
      out += "FAIL " + row.level + ": stores no par (the solver's par is " +
             std::to_string(row.difficulty.par) + ")\n";
    else if (row.storedPar && *row.storedPar != row.difficulty.par)
      out += "FAIL " + row.level + ": stores par " + std::to_string(*row.storedPar) +
             " but the solver's par is " + std::to_string(row.difficulty.par) + "\n";
  }
  return out;
}

}  // namespace cartools
