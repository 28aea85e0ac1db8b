#include "platform/audio/device/QuietAlsa.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// alsa-lib's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

bool AlsaMayBeProbed() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return !driver || !*driver || std::strstr(driver, "alsa") != nullptr;
}

}  // namespace

void QuietAlsaErrors() {
  if (!AlsaMayBeProbed()) return;
  // The handle stays open for the run: SDL opens (or has linked) the same library, so the handler
  // set here is the one its driver's calls meet.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no alsa-lib: nothing would print
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&Silent);
}
#else
void QuietAlsaErrors() {}
#endif

}  // namespace engine
