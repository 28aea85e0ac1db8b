/*
 * Makes the palette asset type known to the type registry.
 */
#include "gameplay/hex/ColorPalette.h"

ENGINE_REGISTER(ColorPalette);
