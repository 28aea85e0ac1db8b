// Writes a hex board as a level template in the shipped hex levels' flat form: every object
// written out (camera with the tap detector, background, gaps, the board and its tiles), tiles
// drawn with the pieces of TileLook.h. The tiles are written at their current rotations, the
// start the generator chose.
#pragma once

#include <string>

#include "hex/HexBoard.h"

namespace hextools {

// Portrait framing: the camera keeps the board clear of the HUD at the top of the screen and fits
// its width on phones up to 9 by 18.
constexpr double kScreenAspect = 0.5;   // width over height the board must fit
constexpr double kHudShare = 0.16;      // of the screen's height, at the top
constexpr double kFrameMargin = 0.3;    // world units around the board
constexpr double kSmallestFrame = 3.0;  // orthographic size: small boards stay tile-sized
constexpr double kCameraHeight = 10.0;

struct Framing {
  double x = 0, z = 0;  // camera position over the board
  double orthographicSize = kSmallestFrame;
};
Framing FrameBoard(const HexBoard& board);

std::string WriteHexLevel(const HexBoard& board);

}  // namespace hextools
