// The keys of the game's sounds; the value is the index of the sound's entry in the audio asset.
#pragma once

#include "platform/data/Fields.h"

// Collect: a coin earned. Put: a hex tile settling into place. Throw: a car driving off.
// Tap: a tap taken by a car or a tile. Crash, Win, Fail: as named. Music: the loop played from
// boot.
enum class AudioID { Collect, Put, Throw, Tap, Crash, Win, Fail, Music };
ENGINE_ENUM(AudioID, Collect, Put, Throw, Tap, Crash, Win, Fail, Music)

inline constexpr int kAudioIDCount = 8;
