// The hex board model on its own: taps, probes, symmetry, the joined test and the search that
// proves home is the only joined rotation, the level reader's errors and the generator.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cars/SeededRandom.h"
#include "hex/BoardChecks.h"
#include "hex/HexGenerator.h"
#include "hex/HexLevelReader.h"
#include "hex/HexLevelWriter.h"
#include "hex/HexSolver.h"

namespace {

using namespace hextools;

struct TileSpec {
  Axial at;
  const char* code;
  int turn = 0;
  int truck = -1;  // the side the truck faces, or none
};

HexBoard Board(const std::vector<TileSpec>& specs) {
  std::vector<BoardTile> tiles;
  for (size_t i = 0; i < specs.size(); ++i) {
    BoardTile tile;
    tile.id = "tile-" + std::to_string(i);
    tile.at = specs[i].at;
    tile.pattern = *RoadPattern::FromCode(specs[i].code);
    tile.turn = specs[i].turn;
    if (specs[i].truck >= 0) tile.truck = Truck{"truck-" + std::to_string(i), specs[i].truck};
    tiles.push_back(tile);
  }
  return HexBoard(std::move(tiles));
}

// Two dead ends facing each other up the board.
std::vector<TileSpec> Pair(int lowerTurn, int upperTurn) {
  return {{{0, 0}, "rooooo", lowerTurn}, {{0, 1}, "oooroo", upperTurn}};
}

struct SolveCase {
  const char* what;
  std::vector<TileSpec> tiles;
  std::vector<int> taps;
};

TEST(HexSolver, TapsEachTileHomeAndNoFewerTapsDo) {
  const std::vector<SolveCase> cases = {
      {"a tile two taps from home", Pair(4, 0), {2, 0}},
      {"a tile four taps from home", Pair(2, 0), {4, 0}},
      {"an already-home board", Pair(0, 0), {0, 0}},
      {"one and five taps", Pair(5, 1), {1, 5}},
      {"a board with a truck",
       {{{0, 0}, "rroooo", 3, 0}, {{0, 1}, "ooorro", 0}, {{1, 0}, "oooorr", 1}},
       {3, 0, 5}},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const HexBoard board = Board(c.tiles);
    const TapPlan plan = TapsHome(board);
    EXPECT_EQ(plan.taps, c.taps);
    int total = 0;
    Turns turns = board.CurrentTurns();
    for (size_t i = 0; i < c.taps.size(); ++i) {
      total += c.taps[i];
      for (int t = 0; t < plan.taps[i]; ++t) Tap(turns, i);
    }
    EXPECT_TRUE(board.IsHome(turns));
    EXPECT_EQ(plan.total, total);
    EXPECT_EQ(FewestTapsByBreadthFirst(board, board.CurrentTurns()), total);
  }
  EXPECT_EQ(Describe(Board(Pair(0, 0)), TapsHome(Board(Pair(0, 0)))), "already home");
  EXPECT_EQ(Describe(Board(Pair(4, 1)), TapsHome(Board(Pair(4, 1)))), "tile-0 x2, tile-1 x5");
}

TEST(HexBoard, NeighboursFollowTheGamesLayout) {
  // The staggered columns of the game's grid: the tile at column 1, row 0 sits half a row up,
  // to the upper right of the origin; the shipped boards put it at (0.952628, 0.55).
  EXPECT_EQ(CellAt({0.952628, 0.55}), (Axial{1, 0}));
  EXPECT_EQ(CellAt({0.952628, -0.55}), (Axial{1, -1}));
  EXPECT_EQ(CellAt({0, -1.1}), (Axial{0, -1}));
  EXPECT_FALSE(CellAt({0.5, 0.5}).has_value());
  for (int s = 0; s < kSides; ++s) {
    const Point c = CentreOf(Neighbour({0, 0}, s));
    EXPECT_NEAR(c.x, kTileSpacing * Direction(s).x, 1e-9) << s;
    EXPECT_NEAR(c.z, kTileSpacing * Direction(s).z, 1e-9) << s;
  }
  EXPECT_EQ(StepsOf(300.0), 5);
  EXPECT_EQ(StepsOf(-60.0), 5);
  EXPECT_EQ(StepsOf(720.004), 0);
  EXPECT_FALSE(StepsOf(45.0).has_value());
}

TEST(HexBoard, ATruckPulsesWhenTheTileAheadIsFreeAndTurnedAlikeOrHalfway) {
  // A truck on the origin looking up (side 0) at the tile above; a second truck beside it.
  struct Case {
    const char* what;
    int truckTurn, aheadTurn;
    bool aheadHasTruck;
    bool pulses;
  };
  const Case cases[] = {
      {"both at home", 0, 0, false, true},
      {"the tile ahead turned by 180 degrees", 0, 3, false, true},
      {"the tile ahead turned by 60 degrees", 0, 1, false, false},
      {"the tile ahead turned by 120 degrees", 0, 2, false, false},
      {"the tile ahead carries a truck", 0, 0, true, false},
      {"the truck's tile turned: it now looks at nothing", 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HexBoard board = Board({{{0, 0}, "rooooo", c.truckTurn, 0},
                                  {{0, 1}, "oooroo", c.aheadTurn, c.aheadHasTruck ? 3 : -1}});
    EXPECT_EQ(board.Pulses(0, board.CurrentTurns()), c.pulses);
  }
  // Past a gap the probe runs on to the next tile in line, within its range of 10.
  const HexBoard gap = Board({{{0, 0}, "rooooo", 0, 0}, {{0, 3}, "oooroo", 0}});
  EXPECT_EQ(gap.ProbeTarget(0, gap.CurrentTurns()), 1);
  const HexBoard far = Board({{{0, 0}, "rooooo", 0, 0}, {{0, 10}, "oooroo", 0}});
  EXPECT_EQ(far.ProbeTarget(0, far.CurrentTurns()), -1);
}

TEST(RoadPattern, OnlyAsymmetricPatternsPassAndKerbsBreakSymmetry) {
  struct Case {
    const char* code;
    const char* kind;
    int symmetryTurn;  // 6: none
  };
  const Case cases[] = {
      {"rooroo", "straight", 3},     // looks the same turned by 180 degrees
      {"rororo", "three-way", 2},    // by 120
      {"orrorr", "cross", 3},        // by 180
      {"rrrrrr", "six-way", 1},      //
      {"oooooo", "grass", 1},        //
      {"LooLoo", "straight", 3},     // kerbs on opposite banks turn onto each other
      {"rooooo", "dead-end", 6},     //
      {"rroooo", "sharp-curve", 6},  //
      {"rorooo", "curve", 6},        //
      {"rrrooo", "fan", 6},          //
      {"rooror", "fork-left", 6},    // {0, 3, 5}: the mirror image of a fork-right
      {"rroroo", "fork-right", 6},   // {0, 1, 3}: from side 3, on to 0 or veer right to 1
      {"LooRoo", "straight", 6},     // one kerb running straight through on one bank
      {"roroLo", "three-way", 6},    // a kerb on one arm of the three-way
      {"rrrroo", "four-fan", 6},     //
      {"rrrrro", "five-way", 6},     //
  };
  for (const Case& c : cases) {
    const std::string code = c.code;
    SCOPED_TRACE(code);
    const std::optional<RoadPattern> p = RoadPattern::FromCode(code);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->Code(), code);
    EXPECT_EQ(p->Kind(), c.kind);
    EXPECT_EQ(p->SymmetryTurn(), c.symmetryTurn);
    const RoadPattern::Canonical canonical = p->CanonicalForm();
    EXPECT_EQ(RoadPattern::FromCode(canonical.code)->Turned(canonical.turn), *p);
  }
  EXPECT_FALSE(RoadPattern::FromCode("rooro").has_value());
  EXPECT_FALSE(RoadPattern::FromCode("rooxoo").has_value());
}

TEST(RoadPattern, AKerbMeetsAKerbOnTheSameBankOfTheRoad) {
  using namespace side_look;
  constexpr uint8_t road = kRoad, left = kRoad | kKerbLeft, right = kRoad | kKerbRight;
  EXPECT_TRUE(Meets(0, 0));
  EXPECT_TRUE(Meets(road, road));
  EXPECT_FALSE(Meets(road, 0));
  EXPECT_TRUE(Meets(left, right));  // the neighbour looks back across the edge: banks swap
  EXPECT_FALSE(Meets(left, left));
  EXPECT_FALSE(Meets(left, road));
  EXPECT_TRUE(Meets(kRoad | kKerbLeft | kKerbRight, kRoad | kKerbLeft | kKerbRight));
}

TEST(BoardChecks, HomeFaultsNameTheSidesThatDoNotJoin) {
  EXPECT_TRUE(HomeFaults(Board(Pair(3, 0))).empty());  // judged at home, not where tiles stand
  const std::vector<std::string> faults =
      HomeFaults(Board({{{0, 0}, "rroooo", 0, 1}, {{0, 1}, "oooLoo"}}));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "tile-0 side 0 shows road, tile-1 side 3 shows road kerbed on its left");
  EXPECT_EQ(faults[1], "tile-0 side 1 shows a road at the board's edge");
  EXPECT_EQ(HomeFaults(Board({{{0, 0}, "rooooo", 0, 2}, {{0, 1}, "oooroo"}}))[0],
            "truck-0 on tile-0 faces side 2 of its tile, which has no road");
}

// A straight between two dead ends: half a turn of the straight still joins everything. A kerb
// along one bank, continued on both dead ends, leaves home the only joined rotation.
TEST(BoardChecks, AStraightRoadJoinsTurnedByHalfATurnUnlessAKerbRunsAlongIt) {
  const HexBoard plain = Board({{{0, -1}, "rooooo"}, {{0, 0}, "rooroo"}, {{0, 1}, "oooroo"}});
  EXPECT_EQ(AllJoinedStatesByBruteForce(plain), (std::vector<Turns>{{0, 0, 0}, {0, 3, 0}}));
  const OtherJoinedState found = FindOtherJoinedState(plain);
  EXPECT_EQ(found.verdict, OtherJoinedState::Verdict::Found);
  EXPECT_EQ(found.turns, (Turns{0, 3, 0}));
  EXPECT_EQ(SymmetricTiles(plain), std::vector<size_t>{1});

  const HexBoard kerbed = Board({{{0, -1}, "Rooooo"}, {{0, 0}, "RooLoo"}, {{0, 1}, "oooLoo"}});
  EXPECT_TRUE(HomeFaults(kerbed).empty());
  EXPECT_TRUE(SymmetricTiles(kerbed).empty());
  EXPECT_EQ(AllJoinedStatesByBruteForce(kerbed), (std::vector<Turns>{{0, 0, 0}}));
  EXPECT_EQ(FindOtherJoinedState(kerbed).verdict, OtherJoinedState::Verdict::Unique);
  // By its roads alone the kerbed straight still joins turned: a board for players who read kerbs.
  EXPECT_EQ(FindOtherJoinedState(kerbed, JoinRule::RoadsAlone).turns, (Turns{0, 3, 0}));
  EXPECT_TRUE(IsJoined(kerbed, {0, 3, 0}, JoinRule::RoadsAlone));
  EXPECT_FALSE(IsJoined(kerbed, {0, 3, 0}));
}

// The constraint search against every rotation of every tile, on small boards of random roads
// over a patch of the grid, some laid out joined at home and some joined only at other rotations:
// it finds another joined state exactly when one exists.
TEST(BoardChecks, TheSearchAgreesWithEveryRotationOnSmallBoards) {
  const std::vector<Axial> patch = {{0, 0}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};
  cartools::SeededRandom random(7);
  int found = 0, unique = 0;
  for (int round = 0; round < 200; ++round) {
    const size_t size = 3 + random.Below(4);
    std::vector<RoadPattern> patterns(size);
    for (size_t i = 0; i < size; ++i)
      for (size_t j = i + 1; j < size; ++j)
        for (int s = 0; s < kSides; ++s) {
          if (!(Neighbour(patch[i], s) == patch[j]) || random.Below(2)) continue;
          patterns[i].SetRoad(s, true);
          patterns[j].SetRoad(Opposite(s), true);
          if (random.Below(4)) continue;
          const bool left = random.Below(2);
          patterns[i].AddKerb(s, left);
          patterns[j].AddKerb(Opposite(s), !left);
        }
    const bool joinedAtHome = random.Below(2);
    std::vector<TileSpec> specs;
    std::vector<std::string> codes;
    for (size_t i = 0; i < size; ++i)
      codes.push_back(
          patterns[i].Turned(joinedAtHome ? 0 : -static_cast<int>(random.Below(6))).Code());
    for (size_t i = 0; i < size; ++i) specs.push_back({patch[i], codes[i].c_str(), 0});
    const HexBoard board = Board(specs);
    const std::vector<Turns> all = AllJoinedStatesByBruteForce(board);
    size_t others = all.size();
    for (const Turns& t : all) others -= board.IsHome(t);
    const OtherJoinedState search = FindOtherJoinedState(board);
    ASSERT_NE(search.verdict, OtherJoinedState::Verdict::Undecided);
    ASSERT_EQ(search.verdict == OtherJoinedState::Verdict::Found, others > 0) << round;
    if (others == 0) {
      ++unique;
      continue;
    }
    ++found;
    EXPECT_TRUE(IsJoined(board, search.turns));
    EXPECT_FALSE(board.IsHome(search.turns));
  }
  EXPECT_GT(found, 20);  // both verdicts were put to the test
  EXPECT_GT(unique, 20);
}

// Generated boards small enough to try every rotation join at home and nowhere else.
TEST(HexGenerator, SmallBoardsJoinOnlyAtHomeByEveryRotation) {
  for (int tiles : {2, 3, 4, 5, 6, 7}) {
    for (uint64_t seed : {1, 2, 3}) {
      HexGeneratorOptions options;
      options.seed = seed;
      options.tiles = tiles;
      const HexBoard board = GenerateHexLevel(options).board;
      SCOPED_TRACE(std::to_string(tiles) + " tiles, seed " + std::to_string(seed));
      EXPECT_EQ(AllJoinedStatesByBruteForce(board), std::vector<Turns>{board.HomeTurns()});
    }
  }
}

TEST(HexGenerator, BoardsAreFairMixedAndStartAtTheAskedPar) {
  for (int tiles : {7, 12, 24, 40, 48}) {
    SCOPED_TRACE(tiles);
    HexGeneratorOptions options;
    options.seed = static_cast<uint64_t>(tiles);
    options.tiles = tiles;
    const GeneratedHexLevel level = GenerateHexLevel(options);
    const HexBoard& board = level.board;
    ASSERT_EQ(board.size(), static_cast<size_t>(tiles));
    EXPECT_TRUE(HomeFaults(board).empty());
    EXPECT_TRUE(SymmetricTiles(board).empty());
    EXPECT_EQ(FindOtherJoinedState(board).verdict, OtherJoinedState::Verdict::Unique);
    const TapPlan plan = TapsHome(board);
    EXPECT_EQ(plan.total, 3 * tiles);
    for (int taps : plan.taps) EXPECT_GE(taps, 1);  // no tile starts home
    std::set<std::string> kinds;
    int trucks = 0;
    for (size_t i = 0; i < board.size(); ++i) {
      kinds.insert(board.tiles()[i].pattern.Kind());
      if (!board.tiles()[i].truck) continue;
      ++trucks;
      EXPECT_TRUE(board.Pulses(i, board.HomeTurns())) << board.tiles()[i].id;
    }
    EXPECT_GE(kinds.size(), 4u);
    EXPECT_EQ(trucks, std::max(1, tiles / 5));
  }
  HexGeneratorOptions gentle;
  gentle.tiles = 16;
  gentle.roadsAlone = true;
  const HexBoard roads = GenerateHexLevel(gentle).board;
  EXPECT_EQ(FindOtherJoinedState(roads, JoinRule::RoadsAlone).verdict,
            OtherJoinedState::Verdict::Unique);

  HexGeneratorOptions exact;
  exact.tiles = 10;
  exact.par = 17;
  EXPECT_EQ(TapsHome(GenerateHexLevel(exact).board).total, 17);
  exact.par = 0;
  exact.allowHome = true;
  const HexBoard home = GenerateHexLevel(exact).board;
  EXPECT_TRUE(home.IsHome(home.CurrentTurns()));
}

TEST(HexGenerator, ASeedAlwaysGivesTheSameLevel) {
  HexGeneratorOptions options;
  options.tiles = 16;
  options.seed = 5;
  const std::string first = GenerateHexLevel(options).json;
  EXPECT_EQ(GenerateHexLevel(options).json, first);
  options.seed = 6;
  EXPECT_NE(GenerateHexLevel(options).json, first);
}

TEST(HexGenerator, RefusesOptionsItCannotMeet) {
  struct Case {
    const char* what;
    HexGeneratorOptions options;
  };
  auto with = [](auto change) {
    HexGeneratorOptions o;
    change(o);
    return o;
  };
  const Case refused[] = {
      {"one tile", with([](auto& o) { o.tiles = 1; })},
      {"too many tiles", with([](auto& o) { o.tiles = kMaxGeneratedTiles + 1; })},
      {"par below a tap a tile", with([](auto& o) { o.par = 6; })},
      {"par above five a tile", with([](auto& o) { o.par = 36; })},
      {"trucks on more than half", with([](auto& o) { o.trucks = 4; })},
      {"flat outline", with([](auto& o) { o.tallness = 10; })},
  };
  for (const Case& c : refused)
    EXPECT_THROW(GenerateHexLevel(c.options), std::invalid_argument) << c.what;
  try {
    GenerateHexLevel(with([](auto& o) {
      o.tiles = 3;
      o.minKinds = 13;
      o.maxAttempts = 5;
    }));
    ADD_FAILURE() << "an impossible mix was generated";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("in 5 attempts"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("road kinds"), std::string::npos) << e.what();
  }
}

// The reader reads back what the writer draws, and names file and object when a level is wrong.
// The cases damage the level as the game's builder would see it: expanded from its kit.
class HexLevelReaderTest : public ::testing::Test {
 public:
  void SetUp() override {
    HexGeneratorOptions options;
    options.tiles = 7;
    options.seed = 3;
    options.kerbPercent = 100;
    level = GenerateHexLevel(options);
    document = ExpandHexDocument(nlohmann::json::parse(level.json), "levels/x.prefab",
                                 DefaultAssetsRoot());
  }
  nlohmann::json& Object(const std::string& id) {
    for (nlohmann::json& o : document["objects"])
      if (o["id"] == id) return o;
    throw std::runtime_error("no " + id);
  }
  std::string ErrorOf() {
    try {
      ReadHexDocument(document, "levels/x.prefab");
    } catch (const HexLevelError& e) {
      return e.what();
    }
    return "no error";
  }
  GeneratedHexLevel level;
  nlohmann::json document;
};

TEST_F(HexLevelReaderTest, ReadsBackTheWrittenBoard) {
  const HexBoard board = ReadHexDocument(document, "generated");
  ASSERT_EQ(board.size(), level.board.size());
  for (size_t i = 0; i < board.size(); ++i) {
    EXPECT_EQ(board.tiles()[i].pattern, level.board.tiles()[i].pattern);
    EXPECT_EQ(board.tiles()[i].turn, level.board.tiles()[i].turn);
    EXPECT_EQ(board.tiles()[i].name, "Tile " + std::to_string(i));
  }
  EXPECT_EQ(board.name(), "Hex seed 3");
}

TEST_F(HexLevelReaderTest, ARoadPieceThroughTheCentreCarriesBothSidesAndMarksAreIgnored) {
  // The first hex levels drew a straight road as one box through the centre, with a heading mark.
  size_t plain = 0;
  while (level.board.tiles()[plain].truck) ++plain;
  const std::string id = level.board.tiles()[plain].id;
  nlohmann::json& objects = document["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = (*it)["id"].get<std::string>().rfind(id + "/", 0) == 0 ? objects.erase(it) : it + 1;
  for (const char* piece : {
           R"({"id": "road", "transform": {"position": [0, 0.16, 0], "scale": [0.26, 0.02, 1.04]},
               "components": [{"type": "MeshFilter", "mesh": {"asset": "meshes/Box.mesh"}},
                              {"type": "MeshRenderer", "materials": [{"asset": "materials/hex/Road.material"}]}]})",
           R"({"id": "heading", "transform": {"position": [0, 0.175, 0.36], "euler": [0, 45, 0],
                                             "scale": [0.16, 0.02, 0.16]},
               "components": [{"type": "MeshFilter", "mesh": {"asset": "meshes/Box.mesh"}},
                              {"type": "MeshRenderer", "materials": [{"asset": "materials/hex/Heading.material"}]}]})"}) {
    objects.push_back(nlohmann::json::parse(piece));
    objects.back()["parent"] = id;
    objects.back()["id"] = objects.back()["id"].get<std::string>() + "-" + id;
  }
  const HexBoard board = ReadHexDocument(document, "old");
  EXPECT_EQ(board.tiles()[plain].pattern.Code(), "rooroo");
  ASSERT_TRUE(board.tiles()[plain].pattern.IsSymmetric());
  EXPECT_EQ(SymmetricTiles(board), std::vector<size_t>{plain});
  // A piece switched off is not drawn, so it carries no road.
  Object("road-" + id)["active"] = false;
  EXPECT_EQ(ReadHexDocument(document, "off").tiles()[plain].pattern.Code(), "oooooo");
}

// The kit's tile holds every spoke and kerb: all of them switched on read as six roads with kerbs
// on both banks; a kerb below a spoke that is off is not drawn either.
TEST_F(HexLevelReaderTest, TheKitsTileDrawsWhatItsSwitchesShow) {
  auto switchAll = [&](const std::string& prefix, bool on) {
    for (nlohmann::json& o : document["objects"])
      if (o["id"].get<std::string>().rfind(prefix, 0) == 0) o["active"] = on;
  };
  switchAll("tile-0/spoke-", true);
  switchAll("tile-0/kerb-", true);
  EXPECT_EQ(ReadHexDocument(document, "all").tiles()[0].pattern.Code(), "BBBBBB");
  switchAll("tile-0/spoke-", false);
  EXPECT_EQ(ReadHexDocument(document, "none").tiles()[0].pattern.Code(), "oooooo");
}

// A level in kit form names the instance and the key of a bad override.
TEST(HexLevelReader, AKitOverrideThatMissesTheKitIsNamed) {
  const std::string level = R"({ "objects": [
    {"id": "level", "components": [{"type": "LevelPrefab"}]},
    {"id": "board", "template": {"asset": "kits/hex/Board.prefab"}, "parent": "level"},
    {"id": "tile-0", "template": {"asset": "kits/hex/Tile.prefab"}, "parent": "board",
     "overrides": {"spoke-9": {"active": true}}} ] })";
  try {
    ParseHexLevel(level, "levels/hex/bad.prefab");
    ADD_FAILURE() << "an override of a piece the kit does not hold was read";
  } catch (const HexLevelError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("levels/hex/bad.prefab"), std::string::npos) << what;
    EXPECT_NE(what.find("'tile-0'"), std::string::npos) << what;
    EXPECT_NE(what.find("spoke-9"), std::string::npos) << what;
  }
}

TEST_F(HexLevelReaderTest, ErrorsNameTheFileAndTheObject) {
  struct Case {
    const char* what;
    std::function<void(HexLevelReaderTest&)> damage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a tile turned between steps",
       [](HexLevelReaderTest& t) {
         t.Object("tile-2")["transform"]["euler"] = {0, 45, 0};
       },
       "levels/x.prefab: object 'tile-2' is turned by 45"},
      {"a tile off the grid",
       [](HexLevelReaderTest& t) {
         t.Object("tile-1")["transform"]["position"] = {0.3, 0, 0.2};
       },
       "levels/x.prefab: object 'tile-1' stands at (0.300000, 0.200000), off the hex grid"},
      {"a truck that is not on its tile",
       [](HexLevelReaderTest& t) {
         for (auto& o : t.document["objects"])
           if (o["id"].get<std::string>().rfind("truck-", 0) == 0 && o["parent"] != "level" &&
               o["name"] == "Truck")
             o["parent"] = "level";
       },
       "does not stand on it"},
      {"a kerb beside grass",
       [](HexLevelReaderTest& t) {
         t.document["objects"].push_back(
             nlohmann::json::parse(R"({"id": "stray", "parent": "tile-0",
             "transform": {"position": [0.17, 0.157, 0.23], "scale": [0.07, 0.02, 0.58]},
             "components": [{"type": "MeshFilter", "mesh": {"asset": "meshes/Box.mesh"}},
                            {"type": "MeshRenderer", "materials": [{"asset": "materials/hex/Kerb.material"}]}]})"));
         t.Object("tile-0/spoke-0")["active"] = false;
       },
       "object 'stray' draws a kerb at side 0 of tile-0, where the tile has no road"},
      {"a tile the taps cannot reach",
       [](HexLevelReaderTest& t) { t.Object("tile-4")["layer"] = 3; },
       "object 'tile-4' is on layer 3, which the TileDetector of 'camera' does not see"},
      {"a tile without its probe",
       [](HexLevelReaderTest& t) { t.Object("tile-5")["components"].erase(1); },
       "object 'tile-5' has no RayDetector"},
      {"no board",
       [](HexLevelReaderTest& t) { t.Object("board")["components"] = nlohmann::json::array(); },
       "levels/x.prefab has no board"},
      {"a parent that does not exist",
       [](HexLevelReaderTest& t) { t.Object("tile-6")["parent"] = "nowhere"; },
       "object 'nowhere' is referenced but not defined"},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(*this);
    const std::string error = ErrorOf();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  try {
    ParseHexLevel("{ \"objects\": [", "bad.prefab");
    ADD_FAILURE() << "broken JSON was read";
  } catch (const HexLevelError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.prefab is not valid JSON"), std::string::npos);
  }
}

}  // namespace
