// Tells a tool that started the game when its first frame is done: with VELTRANE_FIRST_FRAME_FD set
// to the number of a file descriptor the process inherited (a pipe's writing end), one byte is
// written there after the first frame is presented (headless: after it has run), and the
// descriptor closed. The boot benchmark times a real start of the game this way.
#pragma once

namespace veltrane::app {

void SignalFirstFrame();

}  // namespace veltrane::app
