/*
 * Registers the pooling asset type, whose entries the header describes.
 */
#include "services/ScriptablePooling.h"

ENGINE_REGISTER(Veltrane::Managers::Pool::ScriptablePooling);
