/*
 * Registers the pooling and audio managers through the component macro.
 */
#include "services/AudioManager.h"
#include "services/PoolingManager.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Managers::PoolingManager);
ENGINE_COMPONENT(Veltrane::Managers::AudioManager);
