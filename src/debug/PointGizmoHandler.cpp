#include "debug/PointGizmoHandler.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Veltrane::Utility::Triangulator::PointGizmoHandler);
