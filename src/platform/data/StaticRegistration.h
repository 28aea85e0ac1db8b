// Static registration: a statement that runs once while the program starts, written in the
// source file of what it registers, so that no central list names every type, loader or property.
//
//   ENGINE_REGISTER(Spawner);                                  // a type (TypeRegistry.h)
//   ENGINE_AT_STARTUP(RegisterAssetLoader(".wav", &LoadWav));  // anything else that registers
//
// The registries it fills are function-local statics, so the order in which files start up does
// not matter. Registering files are reached by nothing else: the build links whole archives.
#pragma once

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Runs the expression once at start-up, at namespace scope; use it in a .cpp file.
#define ENGINE_AT_STARTUP(...)                                                       \
  [[maybe_unused]] static const bool ENGINE_CONCAT(kRegisteredAtStartup, __LINE__) = \
      ((void)(__VA_ARGS__), true)
