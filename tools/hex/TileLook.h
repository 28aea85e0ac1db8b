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
#pragma once

#include "hex/HexBoard.h"

namespace hextools::tile_look {

constexpr const char* kBoxMesh = "meshes/Box.mesh";
constexpr const char* kCylinderMesh = "meshes/Cylinder.mesh";
constexpr const char* kRoadMaterial = "materials/hex/Road.material";
constexpr const char* kKerbMaterial = "materials/hex/Kerb.material";

constexpr double kCylinderRadius = 0.45;  // of meshes/Cylinder.mesh at unit scale

// The tile's top is at 0.15; roads lie on it, kerbs just below the roads' surface so that a road
// crossing a kerb near the centre covers it.
constexpr double kRoadHeight = 0.16;
constexpr double kRoadThickness = 0.02;
constexpr double kRoadWidth = 0.26;
constexpr double kSpokeLength = kTileApothem;  // centre to rim
constexpr double kHubRadius = kRoadWidth / 2;
constexpr double kDeadEndRadius = 0.2;  // the turning circle at a dead end's centre
constexpr double kKerbHeight = 0.157;
constexpr double kKerbThickness = 0.02;
constexpr double kKerbWidth = 0.07;
constexpr double kKerbOffset = kRoadWidth / 2 + kKerbWidth / 2;  // spoke axis to kerb axis
constexpr double kKerbFrom = -0.06;  // along the spoke, from just behind the centre to the rim

// Reading tolerances.
constexpr double kAlignDegrees = 2.0;    // a piece lies along a side's direction
constexpr double kThroughCentre = 0.05;  // a road's centre line passes the tile's centre
constexpr double kReachesRim = 0.9;      // share of the way from the centre to the side
constexpr double kKerbBeside = 0.1;      // kerb axis within this of kKerbOffset from the spoke

}  // namespace hextools::tile_look
