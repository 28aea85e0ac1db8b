/*
 * Enters the settings asset in the type registry; the class itself is complete in its header.
 */
#include "core/EditorGameSettings.h"

ENGINE_REGISTER(EditorGameSettings);
