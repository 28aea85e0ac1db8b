// How a tile draws its road pattern, shared by the level writer (which draws it) and the level
// reader (which reads the pattern back from what is drawn, so that what the checks judge is what
// the player sees).
//
// Every piece is a box (meshes/Box.mesh, a unit cube scaled to size) below the tile, in the tile's
// own frame, at any depth of children without scale:
// - a road piece has the material materials/hex/Road.material. It carries the road out through
//   side s when it lies along side s's direction, its centre line runs through the tile's centre,
//   and it reaches the side: one piece per side from the centre to the rim (a spoke), or one
//   piece through the centre for both sides of a straight road.
// - a kerb piece has the material materials/hex/Kerb.material: a strip beside a spoke that
//   reaches the side, on the spoke's left or right bank (seen from the centre looking out).
// Other pieces (the round hub where spokes meet, the turning circle of a dead end, a heading mark,
// a truck, scenery) are part of no pattern, and neither is anything inactive ("active": false) or
// below an inactive object: one tile template can hold every spoke and kerb and switch on the ones
// a pattern shows.
//
// The shipped kit does exactly that: kits/hex/Tile.prefab holds six spokes (each a group turned to
// face its side, with its road piece, a centre marking and a kerb strip on either bank), a hub and
// a dead end, all switched off; a level switches on what its pattern shows with "active"
// overrides. The ids below are the kit's override points.
#pragma once

#include <string>

#include "hex/HexBoard.h"

namespace hextools::tile_look {

constexpr const char* kBoxMesh = "meshes/Box.mesh";
constexpr const char* kCylinderMesh = "meshes/Cylinder.mesh";
constexpr const char* kRoadMaterial = "materials/hex/Road.material";
constexpr const char* kKerbMaterial = "materials/hex/Kerb.material";

constexpr double kCylinderRadius = 0.45;  // of meshes/Cylinder.mesh at unit scale

// The tile's top is at 0.15, with a chamfer of kTileBevel round its edge; roads lie on the flat
// top and end where the chamfer begins, kerbs just below the roads' surface so that a road
// crossing a kerb near the centre covers it.
constexpr double kTileBevel = 0.04;
constexpr double kRoadHeight = 0.16;
constexpr double kRoadThickness = 0.02;
constexpr double kRoadWidth = 0.26;
constexpr double kSpokeLength = kTileApothem - kTileBevel;  // centre to the chamfer
constexpr double kHubRadius = kRoadWidth / 2;
constexpr double kDeadEndRadius = 0.2;  // the turning circle at a dead end's centre
constexpr double kKerbHeight = 0.157;
constexpr double kKerbThickness = 0.02;
constexpr double kKerbWidth = 0.08;
constexpr double kKerbOffset = kRoadWidth / 2 + kKerbWidth / 2;  // spoke axis to kerb axis
constexpr double kKerbFrom = -0.06;  // along the spoke, from just behind the centre to the rim

// The kit's templates and the ids of Tile.prefab's switchable pieces.
constexpr const char* kTileTemplate = "kits/hex/Tile.prefab";
constexpr const char* kTruckTemplate = "kits/hex/Truck.prefab";
constexpr const char* kBoardTemplate = "kits/hex/Board.prefab";
constexpr const char* kCameraTemplate = "kits/hex/BoardCamera.prefab";
constexpr const char* kBackgroundTemplate = "kits/hex/Background.prefab";
constexpr const char* kTileRoot = "tile";      // HexaTile, RayDetector, GridContainer, collider
constexpr const char* kTruckRoot = "truck";    // CarPaint: the truck's colour
constexpr const char* kCameraRoot = "camera";  // BoardView: the board it frames
constexpr const char* kHubPiece = "hub";       // where two or more spokes meet
constexpr const char* kDeadEndPiece = "end";   // the turning circle of a single spoke
// "spoke-<side>", and "kerb-<side>-l" / "kerb-<side>-r" for its left and right bank.
inline std::string SpokePiece(int side) {
  return "spoke-" + std::to_string(side);
}
inline std::string KerbPiece(int side, bool left) {
  return "kerb-" + std::to_string(side) + (left ? "-l" : "-r");
}

// Reading tolerances.
constexpr double kAlignDegrees = 2.0;    // a piece lies along a side's direction
constexpr double kThroughCentre = 0.05;  // a road's centre line passes the tile's centre
constexpr double kReachesRim = 0.9;      // share of the way from the centre to the side
constexpr double kKerbBeside = 0.1;      // kerb axis within this of kKerbOffset from the spoke

}  // namespace hextools::tile_look
