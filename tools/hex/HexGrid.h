// Where hex tiles sit on a board and which tile lies beyond each side, as the game lays them out.
//
// Tiles are flat-topped hexagons in the board's x-z plane (the board camera looks straight down,
// +z up the screen, +x to the right). A tile's six sides are numbered by the yaw that faces them:
// side s faces the yaw 60 * s degrees, which turns the forward axis +z towards +x, so side 0 faces
// +z (up the screen), side 1 up and to the right, and the numbers run clockwise seen from above.
// A truck or a probe with the yaw 60 * s looks out through side s.
//
// Cells have axial coordinates (q, r): column q steps by spacing * sqrt(3) / 2 along +x, and r
// steps by `spacing` along +z, with each column shifted half a step further up than the one to
// its left. In the staggered columns of the grid builder (column i, row j, odd columns half a row
// up) that is q = i, r = j - floor(i / 2).
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

namespace hextools {

constexpr int kSides = 6;
constexpr double kSideDegrees = 60.0;  // one side to the next, and one tap

// Distance between the centres of neighbouring tiles on the shipped and generated boards.
constexpr double kTileSpacing = 1.1;
constexpr double kHalfSqrt3 = 0.86602540378443864676;

struct Axial {
  int q = 0, r = 0;
  friend constexpr auto operator<=>(const Axial&, const Axial&) = default;
};

// The neighbour beyond each side, in side order.
inline constexpr std::array<Axial, kSides> kNeighbourSteps = {
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

constexpr Axial Neighbour(Axial at, int side) {
  const Axial step = kNeighbourSteps[static_cast<size_t>(side)];
  return {at.q + step.q, at.r + step.r};
}

constexpr int Opposite(int side) {
  return (side + 3) % kSides;
}

// Wraps any whole number of steps to 0..5.
constexpr int Wrap(int steps) {
  return ((steps % kSides) + kSides) % kSides;
}

struct Point {
  double x = 0, z = 0;
};

constexpr Point CentreOf(Axial at, double spacing = kTileSpacing) {
  return {at.q * spacing * kHalfSqrt3, spacing * (at.r + at.q / 2.0)};
}

// Unit vector out through `side`.
constexpr Point Direction(int side) {
  constexpr std::array<Point, kSides> directions = {{{0, 1},
                                                     {kHalfSqrt3, 0.5},
                                                     {kHalfSqrt3, -0.5},
                                                     {0, -1},
                                                     {-kHalfSqrt3, -0.5},
                                                     {-kHalfSqrt3, 0.5}}};
  return directions[static_cast<size_t>(side)];
}

// The cell whose centre is within `tolerance` of `p`, if any (within 10000 cells of the origin).
std::optional<Axial> CellAt(Point p, double spacing = kTileSpacing, double tolerance = 0.02);

// The whole number of sides that `degrees` turns by, if it is within `tolerance` of one (0..5).
std::optional<int> StepsOf(double degrees, double tolerance = 0.01);

}  // namespace hextools
