/*
 * Signals at most once per process, though the run loops call it after every frame.
 */
#include "app/FirstFrameSignal.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace veltrane::app {

void SignalFirstFrame() {
  static bool signalled = false;
  if (signalled) return;
  // Set before the variable is read, so later calls return at once even when it is unset or
  // malformed.
  signalled = true;
  const char* text = std::getenv("VELTRANE_FIRST_FRAME_FD");
  int fd = -1;
  if (!text || std::from_chars(text, text + std::strlen(text), fd).ec != std::errc() || fd < 0)
    return;
  const char byte = '1';
  if (write(fd, &byte, 1) != 1) {
    // The tool went away: nothing to tell.
  }
  close(fd);
}

}  // namespace veltrane::app
