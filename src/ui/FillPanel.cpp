/*
 * Registers the bar behaviour that passes its amount to an image.
 */
#include "ui/FillPanel.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Veltrane::Utility::FillPanel);
