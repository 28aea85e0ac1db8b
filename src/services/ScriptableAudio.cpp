/*
 * Registers the audio asset type, whose fields the header describes.
 */
#include "services/ScriptableAudio.h"

ENGINE_REGISTER(Veltrane::Managers::Audio::ScriptableAudio);
