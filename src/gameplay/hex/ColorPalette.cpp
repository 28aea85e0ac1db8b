#include "gameplay/hex/ColorPalette.h"

ENGINE_DATA_ASSET(ColorPalette);
