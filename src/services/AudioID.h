// The keys of the game's sounds; the value is the index of the sound's entry in the audio asset.
#pragma once

#include "platform/data/Fields.h"

enum class AudioID { Collect, Put, Throw };
ENGINE_ENUM(AudioID, Collect, Put, Throw)

inline constexpr int kAudioIDCount = 3;
