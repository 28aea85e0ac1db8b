// How a level fits the car kit's board (kits/cars/Board.prefab) to a board of its own size: the
// road under the cells, the camera that shows the road whole on a phone held upright below the
// HUD, where the exits stand, and how far the paths run so that a leaving car is off the screen
// before it is gone.
#pragma once

namespace cartools {

// The kit's camera looks down at 55 degrees at the board's centre from 24 units away; the writer
// moves it along its up axis and changes its orthographic size, never its angle.
constexpr float kCameraPitchDegrees = 55.f;
constexpr float kCameraDistance = 24.f;
// The game's screen (540 x 960 pixels) and the share of its height, at the top, that the HUD
// takes (the level title and the moves left reach 140 pixels down), with a little room below it.
constexpr float kScreenAspect = 0.5625f;
constexpr float kHudShare = 0.16f;
// The tallest phone screen the paths are made long enough for (9 by 21; the game's camera widens
// its view there to keep the board's width, so more of the road shows above and below), and the
// most of its height the HUD can take on such a screen.
constexpr float kTallestAspect = 9.f / 21.f;
constexpr float kTallestHudShare = 0.19f;
// The road reaches this far past the outer cells on each side: half a grid cell. At the far side
// (north, the top of the screen) it reaches further by as much as the cars' tops show above their
// footprints there, so that the rim looks as wide as on the other sides.
constexpr float kRoadRim = 0.475f;

struct BoardFraming {
  float roadWidth = 0, roadThickness = 0, roadDepth = 0;  // the ground's scale
  float roadY = 0, roadZ = 0;                             // the ground's centre (x 0)
  float cameraSize = 0;            // the camera's orthographic size: half the view's height
  float cameraY = 0, cameraZ = 0;  // the camera's position (x 0)
  // Distances from the centre of the exits: east and west, north, south (on the rim's middle).
  float exitX = 0, exitNorth = 0, exitSouth = 0;
  float pathEnd = 0;  // distance from the centre where the cars' paths end, on every screen
};

// For a board of cells `width` by `depth` world units, centred on the origin.
BoardFraming FrameBoard(float width, float depth);

}  // namespace cartools
