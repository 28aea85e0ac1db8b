// Lets the bot play levels headless, with simulated time: fixed 1/60 s frames, as fast as they run.
#pragma once

namespace engine {
class Engine;
}

namespace veltrane::app {

// Boots from "ManagerScene" and has the bot play `levels` levels through the game's input
// (src/bot/Bot.h). Prints a line per level and the levels per wall-clock second. Returns the
// process exit code: 0 when every level was won as the solver said, 1 otherwise.
int RunBot(engine::Engine& engine, int levels);

}  // namespace veltrane::app
