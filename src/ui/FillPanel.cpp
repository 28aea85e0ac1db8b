#include "ui/FillPanel.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Utility::FillPanel);
