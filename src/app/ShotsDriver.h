// `veltrane --shots DIR`: a PNG of each screen a player sees, for reviewing a change by eye. The
// game is booted from its manager scene and played through its front door (the bot's finger
// taps cars, tiles and buttons at their screen points; the bot's hex player turns the hex
// level's tiles home), drawn off screen at 540x960 (or --window) with fixed 1/60 s
// frames; the caller gives it a fresh data folder and a fixed seed, so the same command writes the
// same files.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace veltrane::app {

// The pictures, in the order they are taken (file names without ".png").
const std::vector<std::string>& ShotNames();

// Boots "ManagerScene" (loaded already) and writes every picture into `folder` (made when
// missing), half size when `thumbnails`, in a window of `width` x `height` when both are given.
// Returns the process exit code: 0, 1 when a picture could not be made or written (logged), 2 when
// no off-screen window opens.
int RunShots(engine::Engine& engine, const std::string& folder, bool thumbnails, int width = 0,
             int height = 0);

}  // namespace veltrane::app
